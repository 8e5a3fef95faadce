// Runs a FUSE low-level file system on its own thread whose regular files behave like hidraw
// nodes. Mount builds one NodeState per Node with consecutive inodes after the root, mounts at a
// fresh temporary folder and starts Loop, which hands each kernel request to a FuseHidOps handler.
// Each open descriptor gets an OpenFile owned by its node, and its address travels in fi->fh. Its
// queue and saved poll handle are shared with QueueInput and SetGone on other threads, so they and
// the gone flag are touched under mutex_. Vanish stops the loop before tearing down the session,
// and the destructor then closes the eventfd and removes the folder.
#define FUSE_USE_VERSION 35
#include "tests/transport/fuse_hid_server.h"

#include <fuse_lowlevel.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>

namespace qm::test {

// hidraw keeps at most this many reports per open descriptor and drops new ones beyond it.
constexpr size_t kQueueLimit = 64;
// Node inodes are numbered from kRootInode + 1 in Mount's order, so nodes hidraw0 and hidraw1 get
// the root's number plus 1 and plus 2.
constexpr fuse_ino_t kRootInode = FUSE_ROOT_ID;

// token is whatever the backend's Open set, passed back on every call; queue holds whole reports
// in arrival order, at most kQueueLimit; poll_handle is the latest poller's handle, kept until a
// report or plug change notifies it, or a later Poll, Release or Vanish frees it.
struct FuseHidServer::OpenFile {
  NodeState* node = nullptr;
  uint64_t token = 0;
  std::deque<std::vector<uint8_t>> queue;
  fuse_pollhandle* poll_handle = nullptr;
};

// files owns every OpenFile of the node, so an fi->fh address stays valid until Release erases its
// entry; gone is changed by SetGone from other threads and read under mutex_.
struct FuseHidServer::NodeState {
  std::string name;
  FuseNodeBackend* backend = nullptr;
  fuse_ino_t inode = 0;
  bool gone = false;
  std::vector<std::unique_ptr<OpenFile>> files;
};

namespace {

// The root is the only directory; every other inode is a regular file readable and writable by
// all, with size and times left at zero.
struct stat NodeAttributes(fuse_ino_t inode) {
  struct stat attributes {};
  attributes.st_ino = inode;
  if (inode == kRootInode) {
    attributes.st_mode = S_IFDIR | 0755;
    attributes.st_nlink = 2;
  } else {
    attributes.st_mode = S_IFREG | 0666;
    attributes.st_nlink = 1;
  }
  return attributes;
}

// The caller has already taken each handle out of its file with std::exchange, so none is notified
// or freed twice.
void NotifyAndFree(std::vector<fuse_pollhandle*>& handles) {
  for (fuse_pollhandle* handle : handles) {
    fuse_lowlevel_notify_poll(handle);
    fuse_pollhandle_destroy(handle);
  }
  handles.clear();
}

}  // namespace

// The low-level operations; each runs on the server's loop thread.
struct FuseHidOps {
  using Server = FuseHidServer;

  // Mount passed the server as the session's user data, so every request leads back to it.
  static Server& Of(fuse_req_t req) { return *static_cast<Server*>(fuse_req_userdata(req)); }
  // fi->fh holds the OpenFile address that Open stored; it is valid from Open's reply until
  // Release.
  static Server::OpenFile& File(fuse_file_info* fi) {
    return *reinterpret_cast<Server::OpenFile*>(static_cast<uintptr_t>(fi->fh));
  }

  // Only names directly in the root resolve; any other parent, or an unknown name, answers ENOENT.
  static void Lookup(fuse_req_t req, fuse_ino_t parent, const char* name) {
    Server& server = Of(req);
    Server::NodeState* node = parent == kRootInode ? server.Find(name) : nullptr;
    if (node == nullptr) {
      fuse_reply_err(req, ENOENT);
      return;
    }
    fuse_entry_param entry{};
    entry.ino = node->inode;
    entry.attr = NodeAttributes(node->inode);
    fuse_reply_entry(req, &entry);
  }

  // Attributes depend on the inode alone; a timeout of 0 makes the kernel ask again rather than
  // cache them.
  static void GetAttr(fuse_req_t req, fuse_ino_t inode, fuse_file_info*) {
    if (inode != kRootInode && Of(req).NodeByInode(inode) == nullptr) {
      fuse_reply_err(req, ENOENT);
      return;
    }
    const struct stat attributes = NodeAttributes(inode);
    fuse_reply_attr(req, &attributes, 0);
  }

  static void Open(fuse_req_t req, fuse_ino_t inode, fuse_file_info* fi) {
    Server& server = Of(req);
    Server::NodeState* node = server.NodeByInode(inode);
    if (node == nullptr) {
      // The root has no NodeState, so opening it answers EISDIR.
      fuse_reply_err(req, inode == kRootInode ? EISDIR : ENOENT);
      return;
    }
    {
      std::lock_guard lock(server.mutex_);
      // Opens of an unplugged node fail with ENODEV before the backend is asked.
      if (node->gone) {
        fuse_reply_err(req, ENODEV);
        return;
      }
    }
    auto file = std::make_unique<Server::OpenFile>();
    file->node = node;
    // A negative result becomes the open's errno, and the unfinished OpenFile is freed on return.
    const int opened = node->backend->Open(file->token);
    if (opened < 0) {
      fuse_reply_err(req, -opened);
      return;
    }
    // direct_io keeps the page cache from buffering or merging reads and nonseekable drops
    // offsets, so each read() becomes one Read call taking one report.
    fi->fh = reinterpret_cast<uintptr_t>(file.get());
    fi->direct_io = 1;
    fi->nonseekable = 1;
    {
      std::lock_guard lock(server.mutex_);
      // Only from here does QueueInput see the descriptor, so reports sent before the open never
      // reach it.
      node->files.push_back(std::move(file));
    }
    fuse_reply_open(req, fi);
  }

  static void Release(fuse_req_t req, fuse_ino_t, fuse_file_info* fi) {
    Server& server = Of(req);
    Server::OpenFile* file = &File(fi);
    {
      std::lock_guard lock(server.mutex_);
      auto& files = file->node->files;
      // Under the lock so a concurrent QueueInput or SetGone never walks a file that is being
      // freed; erasing its owner destroys the OpenFile.
      if (file->poll_handle != nullptr) fuse_pollhandle_destroy(file->poll_handle);
      files.erase(std::find_if(files.begin(), files.end(),
                               [&](const auto& owned) { return owned.get() == file; }));
    }
    fuse_reply_err(req, 0);
  }

  // One report per call: the front is popped under the lock, the backend is told without the lock,
  // and the reply is cut to size, so reading a 300-byte report with size 8 sends 8 bytes and the
  // other 292 are lost.
  static void Read(fuse_req_t req, fuse_ino_t, size_t size, off_t, fuse_file_info* fi) {
    Server& server = Of(req);
    Server::OpenFile& file = File(fi);
    std::vector<uint8_t> report;
    {
      std::lock_guard lock(server.mutex_);
      if (file.node->gone) {
        fuse_reply_err(req, ENODEV);
        return;
      }
      if (file.queue.empty()) {
        fuse_reply_err(req, EAGAIN);
        return;
      }
      report = std::move(file.queue.front());
      file.queue.pop_front();
    }
    // The report is already off the queue, so a backend failure drops it as well as failing the
    // read.
    const int taken = file.node->backend->TakeInput(file.token, report);
    if (taken < 0) {
      fuse_reply_err(req, -taken);
      return;
    }
    fuse_reply_buf(req, reinterpret_cast<const char*>(report.data()),
                   std::min(size, report.size()));
  }

  static void Write(fuse_req_t req, fuse_ino_t, const char* data, size_t size, off_t,
                    fuse_file_info* fi) {
    Server& server = Of(req);
    Server::OpenFile& file = File(fi);
    if (server.IsGone(file)) {
      fuse_reply_err(req, ENODEV);
      return;
    }
    // The whole buffer goes over as one output report, and the backend's count becomes write()'s
    // result.
    const int written = file.node->backend->Write(
        file.token, std::span(reinterpret_cast<const uint8_t*>(data), size));
    if (written < 0) {
      fuse_reply_err(req, -written);
      return;
    }
    fuse_reply_write(req, static_cast<size_t>(written));
  }

  static void Ioctl(fuse_req_t req, fuse_ino_t, unsigned int cmd, void*, fuse_file_info* fi,
                    unsigned flags, const void* in_buf, size_t in_size, size_t out_size) {
    Server& server = Of(req);
    Server::OpenFile& file = File(fi);
    // The size is part of the request number, so both feature requests are rebuilt for that size
    // and compared; anything else, and any 32-bit compat call, answers ENOTTY.
    const unsigned size = _IOC_SIZE(cmd);
    const bool set = cmd == static_cast<unsigned>(HIDIOCSFEATURE(size));
    const bool get = cmd == static_cast<unsigned>(HIDIOCGFEATURE(size));
    if ((flags & FUSE_IOCTL_COMPAT) || (!set && !get)) {
      fuse_reply_err(req, ENOTTY);
      return;
    }
    if (server.IsGone(file)) {
      fuse_reply_err(req, ENODEV);
      return;
    }
    std::vector<uint8_t> buffer(static_cast<const uint8_t*>(in_buf),
                                static_cast<const uint8_t*>(in_buf) + in_size);
    // An empty buffer has no report ID byte for the backend to look at.
    if (buffer.empty()) {
      fuse_reply_err(req, EINVAL);
      return;
    }
    if (set) {
      const int sent = file.node->backend->SetFeature(file.token, buffer);
      if (sent < 0) {
        fuse_reply_err(req, -sent);
      } else {
        // The backend's count becomes the ioctl's return value; nothing is copied back.
        fuse_reply_ioctl(req, sent, nullptr, 0);
      }
      return;
    }
    const int got = file.node->backend->GetFeature(file.token, buffer);
    if (got < 0) {
      fuse_reply_err(req, -got);
      return;
    }
    // The copy back is bounded by what the backend filled, what the caller can take and the buffer
    // itself; with got 9, out_size 9 and a 9-byte buffer all 9 bytes go back.
    const size_t returned = std::min({static_cast<size_t>(got), out_size, buffer.size()});
    fuse_reply_ioctl(req, got, buffer.data(), returned);
  }

  static void Poll(fuse_req_t req, fuse_ino_t, fuse_file_info* fi, fuse_pollhandle* handle) {
    Server& server = Of(req);
    Server::OpenFile& file = File(fi);
    // Always writable; readable while a report is queued, and POLLERR | POLLHUP once the node is
    // gone.
    unsigned events = POLLOUT | POLLWRNORM;
    {
      std::lock_guard lock(server.mutex_);
      if (file.node->gone) events |= POLLERR | POLLHUP;
      if (!file.queue.empty()) events |= POLLIN | POLLRDNORM;
      if (handle != nullptr) {
        // A new handle replaces and frees the earlier one, so only the latest poller is notified.
        if (file.poll_handle != nullptr) fuse_pollhandle_destroy(file.poll_handle);
        file.poll_handle = handle;
      }
    }
    fuse_reply_poll(req, events);
  }
};

bool FuseHidServer::IsGone(const OpenFile& file) const {
  std::lock_guard lock(mutex_);
  return file.node->gone;
}

std::unique_ptr<FuseHidServer> FuseHidServer::Mount(std::vector<Node> nodes,
                                                    std::string* why_not) {
  auto fail = [&](std::string reason) -> std::unique_ptr<FuseHidServer> {
    if (why_not) *why_not = std::move(reason);
    return nullptr;
  };
  if (::geteuid() != 0) return fail("FUSE device nodes need root (the mount is made directly)");
  if (::access("/dev/fuse", R_OK | W_OK) != 0) {
    return fail(std::string("/dev/fuse is not usable: ") + std::strerror(errno));
  }

  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<FuseHidServer> server(new FuseHidServer());
  fuse_ino_t inode = kRootInode + 1;
  for (const Node& node : nodes) {
    auto state = std::make_unique<NodeState>();
    state->name = node.name;
    state->backend = node.backend;
    state->inode = inode++;
    server->nodes_.push_back(std::move(state));
  }

  char folder[] = "/tmp/qm-fuse-hid-XXXXXX";
  if (::mkdtemp(folder) == nullptr) return fail("cannot create a mount folder");
  server->folder_ = folder;

  // Built once and shared by every server this process mounts.
  static const fuse_lowlevel_ops ops = [] {
    fuse_lowlevel_ops o{};
    o.lookup = FuseHidOps::Lookup;
    o.getattr = FuseHidOps::GetAttr;
    o.open = FuseHidOps::Open;
    o.release = FuseHidOps::Release;
    o.read = FuseHidOps::Read;
    o.write = FuseHidOps::Write;
    o.ioctl = FuseHidOps::Ioctl;
    o.poll = FuseHidOps::Poll;
    return o;
  }();
  char program[] = "qm-fuse-hid";
  char* argv[] = {program, nullptr};
  fuse_args args = FUSE_ARGS_INIT(1, argv);
  server->session_ = fuse_session_new(&args, &ops, sizeof ops, server.get());
  fuse_opt_free_args(&args);
  // On any failure from here on, the local server is destroyed on return, and its destructor
  // undoes whatever was already made: unmount, session, eventfd, folder.
  if (server->session_ == nullptr) return fail("fuse_session_new failed");
  if (fuse_session_mount(server->session_, folder) != 0) {
    return fail(std::string("mounting FUSE at ") + folder + " failed");
  }
  server->mounted_ = true;
  // Loop polls this eventfd next to the session's descriptor; StopLoop writes to it to end the
  // loop.
  server->stop_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (server->stop_fd_ < 0) return fail("eventfd failed");
  // Started last, after the session, mount and eventfd it uses all exist.
  server->thread_ = std::thread([s = server.get()] { s->Loop(); });
  return server;
}

void FuseHidServer::Loop() {
  // A signal must never interrupt the server half-way through a reply.
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  fuse_buf buffer{};
  const int fd = fuse_session_fd(session_);
  for (;;) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // A stop request wins over requests still pending on the session.
    if (fds[1].revents & POLLIN) break;
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) break;
    const int received = fuse_session_receive_buf(session_, &buffer);
    if (received == -EINTR || received == -EAGAIN) continue;
    // Zero or another error means the session has ended, so the loop exits.
    if (received <= 0) break;
    fuse_session_process_buf(session_, &buffer);
  }
  // fuse_session_receive_buf allocates and grows buffer.mem, reused across requests, so it is
  // freed once here.
  std::free(buffer.mem);
}

void FuseHidServer::StopLoop() {
  if (thread_.joinable()) {
    const uint64_t one = 1;
    // Writing 1 makes the eventfd readable, which Loop takes as the stop sign; join then waits, so
    // no handler runs after this returns. A thread that is not joinable was never started or was
    // already stopped, so repeated calls do nothing.
    [[maybe_unused]] ssize_t written = ::write(stop_fd_, &one, sizeof one);
    thread_.join();
  }
}

void FuseHidServer::Vanish() {
  // Stopping the loop first means no handler runs while the session is torn down; the lock then
  // keeps QueueInput and SetGone, which check session_ under it, from notifying a destroyed
  // session.
  StopLoop();
  {
    std::lock_guard lock(mutex_);
    for (auto& node : nodes_) {
      for (auto& file : node->files) {
        if (file->poll_handle != nullptr) fuse_pollhandle_destroy(file->poll_handle);
        file->poll_handle = nullptr;
      }
    }
    // Closing the session's /dev/fuse descriptor (the first thing the unmount does) aborts the
    // connection: the kernel fails every pending and later request; the mount is then detached.
    if (session_ != nullptr) {
      if (mounted_) fuse_session_unmount(session_);
      mounted_ = false;
      fuse_session_destroy(session_);
    }
    // QueueInput and SetGone see a null session_ and skip notifying, and a second Vanish finds
    // nothing left to do.
    session_ = nullptr;
  }
}

FuseHidServer::~FuseHidServer() {
  // Vanish joins the loop before the eventfd it polls is closed, and unmounts before the folder is
  // removed.
  Vanish();
  if (stop_fd_ >= 0) ::close(stop_fd_);
  if (!folder_.empty()) ::rmdir(folder_.c_str());
}

// nodes_ is only filled in Mount, so lookups need no lock for the list itself; the first node with
// the name wins.
FuseHidServer::NodeState* FuseHidServer::Find(const std::string& name) {
  for (auto& node : nodes_) {
    if (node->name == name) return node.get();
  }
  return nullptr;
}

const FuseHidServer::NodeState* FuseHidServer::Find(const std::string& name) const {
  return const_cast<FuseHidServer*>(this)->Find(name);
}

// The root's inode matches no node, so callers get nullptr for it.
FuseHidServer::NodeState* FuseHidServer::NodeByInode(uint64_t inode) {
  for (auto& node : nodes_) {
    if (node->inode == inode) return node.get();
  }
  return nullptr;
}

void FuseHidServer::QueueInput(const std::string& name, std::vector<uint8_t> report) {
  std::vector<fuse_pollhandle*> wake;
  {
    std::lock_guard lock(mutex_);
    NodeState* node = Find(name);
    if (node == nullptr || session_ == nullptr) return;
    for (auto& file : node->files) {
      // Each descriptor gets its own copy; one already holding 64 reports drops the 65th, but its
      // poller is still woken.
      if (file->queue.size() < kQueueLimit) file->queue.push_back(report);
      if (file->poll_handle != nullptr) wake.push_back(std::exchange(file->poll_handle, nullptr));
    }
    // Notified under the lock so Vanish cannot free the session in between.
    NotifyAndFree(wake);
  }
}

void FuseHidServer::SetGone(const std::string& name, bool gone) {
  std::vector<fuse_pollhandle*> wake;
  std::lock_guard lock(mutex_);
  NodeState* node = Find(name);
  if (node == nullptr) return;
  // gone is stored even after Vanish, but pollers are only woken while the session lives; a woken
  // poller's next Poll sees POLLERR | POLLHUP.
  node->gone = gone;
  if (session_ == nullptr) return;
  for (auto& file : node->files) {
    if (file->poll_handle != nullptr) wake.push_back(std::exchange(file->poll_handle, nullptr));
  }
  NotifyAndFree(wake);
}

// Sums the queues of every descriptor open on the node; an unknown name gives 0.
size_t FuseHidServer::QueuedReports(const std::string& name) const {
  std::lock_guard lock(mutex_);
  const NodeState* node = Find(name);
  size_t count = 0;
  if (node != nullptr) {
    for (const auto& file : node->files) count += file->queue.size();
  }
  return count;
}

}  // namespace qm::test
