#include "skin/skin_cache.h"

#include "skin/skin_image.h"

#include <algorithm>
#include <condition_variable>
#include <initializer_list>
#include <list>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <time.h>

namespace qm {
namespace {

std::int64_t WallClockNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// File timestamps come from a coarse clock, so a file rewritten in place twice within one tick
// can keep size and times. A decode of a file changed less than this long before it is not
// reused: the next draw decodes again until the file has been quiet long enough.
constexpr std::int64_t kDefaultRacyWindowNs = 2'000'000'000;

// The whole skin tree decodes to roughly 20 MB; the cap only guards against unusual skins.
constexpr std::size_t kMaxBytes = 96u << 20;

// The identity of the regular file at `path`; false when there is none.
bool Identify(const std::filesystem::path& path, FileIdentity* identity) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *identity = IdentityOf(st);
  return true;
}

// Files are read and decoded outside the lock, so threads decoding different files run side by
// side and a thread wanting a file that is ready is never held up by another's decoding; a
// thread wanting a file (or a composed pair) another thread is decoding waits for that decode
// and looks again, rather than decoding it twice.
class SkinImageCache {
 public:
  bool Get(const std::filesystem::path& path, Decoded* out, const QRegion* want, SkinUse use) {
    const std::string key = path.native();
    std::unique_lock lock(mutex_);
    QRegion keep = want != nullptr ? *want : QRegion();
    const bool cached = enabled_;
    FileIdentity now;
    if (cached) {
      WaitWhileDecoding(lock, {key});
      auto it = entries_.find(key);
      if (!Identify(path, &now)) {
        if (it != entries_.end()) Erase(it);
        return false;
      }
      if (it != entries_.end() && it->second.trusted && it->second.identity == now) {
        if (Serve(it, out, want, use)) return true;
        if (want != nullptr && use != SkinUse::kKeepExactly) keep = keep.united(it->second.decoded.kept);
      }
      decoding_.insert(key);
    }
    ++stats_.decodes;
    lock.unlock();

    const std::int64_t started = WallClockNs();
    QByteArray bytes;
    FileIdentity identity;
    Decoded decoded;
    const bool ok = ReadSkinFile(path, &bytes, &identity) &&
                    DecodeForDrawing(bytes, &decoded, want != nullptr ? &keep : nullptr);
    if (ok) *out = decoded;

    lock.lock();
    if (!cached) return ok;
    DecodingEnded(key);
    if (!ok) {
      if (auto it = entries_.find(key); it != entries_.end()) Erase(it);
      return false;
    }
    if (enabled_ && !(use == SkinUse::kBitmap && decoded.has_alpha)) {
      Store(key, identity, started - identity.LastChange() >= racy_window_ns_, std::move(decoded));
    }
    return true;
  }

  bool GetOver(const std::filesystem::path& top, const std::filesystem::path& under, QPoint offset,
               Decoded* out) {
    const std::string key = top.native() + '\n' + under.native() + '\n' + std::to_string(offset.x()) +
                            ' ' + std::to_string(offset.y());
    std::unique_lock lock(mutex_);
    const bool cached = enabled_;
    if (cached) WaitWhileDecoding(lock, {key, under.native()});
    FileIdentity top_now, under_now;
    auto it = entries_.find(key);
    if (!Identify(top, &top_now) || !Identify(under, &under_now)) {
      if (it != entries_.end()) Erase(it);
      return false;
    }
    if (cached && it != entries_.end() && it->second.trusted && it->second.identity == top_now &&
        it->second.under == under_now) {
      ++stats_.hits;
      lru_.splice(lru_.begin(), lru_, it->second.lru_position);
      *out = it->second.decoded;
      return !out->has_alpha;
    }
    // The pixels under the picture come from the ground's own entry when it holds them.
    Decoded ground;
    if (auto held = entries_.find(under.native()); cached && held != entries_.end() &&
                                                   held->second.trusted && held->second.identity == under_now) {
      ground = held->second.decoded;
    }
    ++stats_.decodes;
    if (cached) decoding_.insert(key);
    lock.unlock();

    const std::int64_t started = WallClockNs();
    FileIdentity top_identity, under_identity = under_now;
    Decoded flat;
    const bool read = ComposeFiles(top, under, offset, &ground, &top_identity, &under_identity, &flat);
    const bool ok = read && !flat.has_alpha;
    if (ok) *out = flat;
    lock.lock();
    if (!cached) return ok;
    DecodingEnded(key);
    if (!read) {
      if (auto again = entries_.find(key); again != entries_.end()) Erase(again);
      return false;
    }
    // Two files that cannot be composed are remembered as such (an entry with alpha), so that
    // each draw does not decode them again.
    const std::int64_t changed = std::max(top_identity.LastChange(), under_identity.LastChange());
    if (enabled_) Store(key, top_identity, started - changed >= racy_window_ns_, std::move(flat), under_identity);
    return ok;
  }

  void SetEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    enabled_ = enabled;
    if (!enabled) ClearLocked();
  }

  void SetRacyWindow(std::int64_t ns) {
    std::lock_guard lock(mutex_);
    racy_window_ns_ = ns;
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    ClearLocked();
    stats_ = {};
  }

  void Release() {
    std::lock_guard lock(mutex_);
    ClearLocked();
  }

  SkinCacheStats Stats() {
    std::lock_guard lock(mutex_);
    SkinCacheStats s = stats_;
    s.entries = entries_.size();
    s.bytes = bytes_;
    return s;
  }

 private:
  struct Entry {
    FileIdentity identity;
    bool trusted = false;
    Decoded decoded;
    std::list<std::string>::iterator lru_position;
    FileIdentity under;  // of the file a composed entry lies over
  };
  using Map = std::unordered_map<std::string, Entry>;

  // Under the lock: serves the held `it` when it holds what `use` needs (cut down first for
  // kKeepExactly); false when a decode is needed.
  bool Serve(Map::iterator it, Decoded* out, const QRegion* want, SkinUse use) {
    Decoded& held = it->second.decoded;
    if (use != SkinUse::kAhead && !held.Holds(want)) return false;
    ++stats_.hits;
    lru_.splice(lru_.begin(), lru_, it->second.lru_position);
    if (use == SkinUse::kKeepExactly && (!held.partial || held.kept != held.Needed(want))) {
      Decoded cut = held.CutTo(*want);
      bytes_ = bytes_ - held.Bytes() + cut.Bytes();
      held = std::move(cut);
    }
    *out = held;
    return true;
  }

  // Reads and decodes `top` and, unless `ground` holds the pixels under it, that part of `under`;
  // then composes them into `flat` (an entry with alpha when they cannot be composed). False
  // when either file cannot be read.
  static bool ComposeFiles(const std::filesystem::path& top, const std::filesystem::path& under, QPoint offset,
                           Decoded* ground, FileIdentity* top_identity, FileIdentity* under_identity,
                           Decoded* flat) {
    QByteArray bytes;
    Decoded picture;
    if (!ReadSkinFile(top, &bytes, top_identity) || !DecodeForDrawing(bytes, &picture)) return false;
    const QRegion want(picture.VisibleRect().translated(offset));
    if (ground->size.isEmpty() || !ground->Holds(&want)) {
      if (!ReadSkinFile(under, &bytes, under_identity) || !DecodeForDrawing(bytes, ground, &want)) return false;
    }
    if (!ComposeOver(std::move(picture), *ground, offset, flat)) flat->has_alpha = true;
    return true;
  }

  void Store(const std::string& key, const FileIdentity& identity, bool trusted, Decoded decoded,
             const FileIdentity& under = {}) {
    if (auto it = entries_.find(key); it != entries_.end()) Erase(it);
    bytes_ += decoded.Bytes();
    lru_.push_front(key);
    entries_.emplace(key, Entry{identity, trusted, std::move(decoded), lru_.begin(), under});
    while (bytes_ > kMaxBytes && lru_.size() > 1) Erase(entries_.find(lru_.back()));
  }

  void Erase(Map::iterator it) {
    bytes_ -= it->second.decoded.Bytes();
    lru_.erase(it->second.lru_position);
    entries_.erase(it);
  }

  void ClearLocked() {
    entries_.clear();
    lru_.clear();
    bytes_ = 0;
  }

  // Waits, with `lock` held on entry and exit, until no thread is decoding any of `keys`.
  void WaitWhileDecoding(std::unique_lock<std::mutex>& lock, std::initializer_list<std::string_view> keys) {
    decoded_.wait(lock, [&] {
      return std::none_of(keys.begin(), keys.end(), [&](std::string_view key) { return decoding_.count(key) != 0; });
    });
  }

  // Under the lock: this thread's decoding of `key` is over; those waiting for it look again.
  void DecodingEnded(const std::string& key) {
    decoding_.erase(key);
    decoded_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable decoded_;               // a file left `decoding_`
  std::set<std::string, std::less<>> decoding_;  // files (and composed pairs) being decoded now
  bool enabled_ = true;
  std::int64_t racy_window_ns_ = kDefaultRacyWindowNs;
  Map entries_;
  std::list<std::string> lru_;  // most recently used first
  std::size_t bytes_ = 0;
  SkinCacheStats stats_;
};

SkinImageCache& Cache() {
  static SkinImageCache cache;
  return cache;
}

}  // namespace

bool CachedSkinPicture(const std::filesystem::path& path, Decoded* out, const QRegion* want, SkinUse use) {
  return Cache().Get(path, out, want, use);
}

bool CachedSkinPictureOver(const std::filesystem::path& top, const std::filesystem::path& under, QPoint offset,
                           Decoded* out) {
  return Cache().GetOver(top, under, offset, out);
}

void SetSkinImageCacheEnabled(bool enabled) { Cache().SetEnabled(enabled); }
void SetSkinImageCacheRacyWindow(std::chrono::nanoseconds window) { Cache().SetRacyWindow(window.count()); }
void ClearSkinImageCache() { Cache().Clear(); }
void ReleaseSkinPictures() { Cache().Release(); }
SkinCacheStats SkinImageCacheStats() { return Cache().Stats(); }

}  // namespace qm
