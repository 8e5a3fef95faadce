#pragma once
// A FUSE file system that serves files behaving like hidraw device nodes, so the real hidraw
// backend (its open, ioctl, read, write and poll calls) runs against them unchanged:
//  - HIDIOCSFEATURE / HIDIOCGFEATURE arrive as restricted ioctls (the size is in the request
//    number, so the kernel copies the buffer in and out by itself);
//  - write() hands one output report over;
//  - read() takes the next queued input report, one report per read, cut to the reader's size;
//    an empty queue answers EAGAIN (the backend only reads non-blocking, after poll);
//  - poll() reports POLLIN while a report is queued and is woken when one arrives later;
//  - every open descriptor has its own report queue, as with real hidraw.
// Nodes are regular files (device nodes do not work on the nosuid,nodev FUSE mount), opened with
// direct_io and nonseekable so every read reaches the server.
//
// Needs root and /dev/fuse. The server runs its own request loop on a thread that blocks all
// signals. Vanish() stops answering the way a crashed server does (and detaches the mount): the
// kernel then fails every pending and later request, so nothing on the client side can hang.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

struct fuse_session;
struct fuse_pollhandle;

namespace qm::test {

// What one node answers. Results are byte counts, or -errno. Called on the server's thread.
class FuseNodeBackend {
 public:
  virtual ~FuseNodeBackend() = default;
  // A new open descriptor; `token` is handed to every later call on it. -errno refuses the open.
  virtual int Open(uint64_t& token) {
    token = 0;
    return 0;
  }
  virtual int SetFeature(uint64_t token, std::span<const uint8_t> report) = 0;
  // report[0] holds the report ID asked for; the answer goes into `report`.
  virtual int GetFeature(uint64_t token, std::span<uint8_t> report) = 0;
  virtual int Write(uint64_t token, std::span<const uint8_t> report) = 0;
  // A queued input report (as read() hands it over) is being taken by a reader; -errno fails
  // the read and drops the report.
  virtual int TakeInput(uint64_t token, std::span<const uint8_t> report) {
    (void)token;
    (void)report;
    return 0;
  }
};

class FuseHidServer {
 public:
  struct Node {
    std::string name;  // file name in the mounted folder, "hidraw0"
    FuseNodeBackend* backend;
  };

  // Mounts the nodes at a new temporary folder. nullptr (with the reason in `why_not`) when
  // FUSE cannot be used here: no /dev/fuse, not root, or the mount is refused.
  static std::unique_ptr<FuseHidServer> Mount(std::vector<Node> nodes, std::string* why_not);
  ~FuseHidServer();
  FuseHidServer(const FuseHidServer&) = delete;
  FuseHidServer& operator=(const FuseHidServer&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }

  // Queues a report (the bytes read() hands over) on every descriptor open on the node and wakes
  // their pollers. Any thread.
  void QueueInput(const std::string& node, std::vector<uint8_t> report);

  // Marks the node unplugged (true) or back: while gone, opens, reads, writes and ioctls fail
  // with ENODEV and poll reports POLLERR | POLLHUP, as hidraw does for a removed device.
  void SetGone(const std::string& node, bool gone);

  // Reports queued on descriptors of the node and not taken yet.
  size_t QueuedReports(const std::string& node) const;

  // The server stops answering and drops its connection, like a server that crashed. Also what
  // the destructor does first.
  void Vanish();

 private:
  struct OpenFile;
  struct NodeState;
  friend struct FuseHidOps;

  FuseHidServer() = default;
  void Loop();
  void StopLoop();
  NodeState* Find(const std::string& name);
  const NodeState* Find(const std::string& name) const;
  NodeState* NodeByInode(uint64_t ino);
  bool IsGone(const OpenFile& file) const;

  std::filesystem::path folder_;
  fuse_session* session_ = nullptr;
  int stop_fd_ = -1;
  std::thread thread_;
  bool mounted_ = false;
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<NodeState>> nodes_;
};

}  // namespace qm::test
