// The unit table and the byte-level records: open, close, inquire, delete, unformatted sequential
// records with their length markers, direct-access records and text lines. One POSIX descriptor
// per unit with our own position, so a damaged file can never move us past what we checked. Reads
// come through a buffer of the file's bytes and sequential records go out through one, so that a
// file of many small records costs about what its bytes do, not a system call per record.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <system_error>

#include "platform/host/encoding.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"
#include "platform/recio/recio_internal.h"

static_assert(std::endian::native == std::endian::little,
              "records are copied as they lie in memory and must be little-endian on disk");

namespace qmp::recio {
namespace fs = std::filesystem;

namespace {

struct Unit {
  int fd = -1;
  fs::path path;
  std::string name;  // as the module gave it, trimmed: for the transcript
  OpenSpec spec;
  bool can_read = false;
  bool can_write = false;
  bool scratch = false;
  bool written = false;
  std::int64_t pos = 0;   // sequential position
  std::int64_t size = 0;  // what we know the file holds, records not yet handed over included
  std::int64_t next_record = 1;
  // The file's bytes [cache_at, cache_at + cache.size()) as last read; any write drops them.
  std::vector<std::uint8_t> cache;
  std::int64_t cache_at = 0;
  // Sequential records written and not yet handed to the system, which go at pending_at; the first
  // failure to hand them over is kept and answered by the next write and by the close.
  std::vector<std::uint8_t> pending;
  std::int64_t pending_at = 0;
  int deferred = 0;
};

constexpr size_t kBufferBytes = 256 * 1024;

std::map<int, Unit>& units() {
  static std::map<int, Unit> table;
  return table;
}

// The unit last found: a file of many records asks for the same unit record after record. The
// table's entries stay where they are until erased, and erasing forgets this.
struct LastUnit {
  int number = 0;
  Unit* unit = nullptr;
};
LastUnit& last_unit() {
  static LastUnit last;
  return last;
}

Unit* find_unit(int unit) {
  LastUnit& last = last_unit();
  if (last.unit && last.number == unit) return last.unit;
  auto it = units().find(unit);
  if (it == units().end()) return nullptr;
  last = {unit, &it->second};
  return &it->second;
}

void erase_unit(int unit) {
  if (last_unit().number == unit) last_unit() = LastUnit{};
  units().erase(unit);
}

bool ascii_equal_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Finds the entry of folder `dir` whose name equals `component` ignoring case; the exact name wins.
// Of several case variants the smallest name is taken, so the choice does not depend on the order
// in which the file system lists them.
bool match_component(const fs::path& dir, const std::string& component, std::string& found) {
  std::error_code ec;
  fs::path probe = dir.empty() ? fs::path(component) : dir / component;
  if (fs::exists(fs::symlink_status(probe, ec))) {
    found = component;
    return true;
  }
  bool any = false;
  fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
  if (ec) return false;
  // Stepped with an error code: a folder that changes while it is listed must not throw.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (ascii_equal_nocase(name, component) && (!any || name < found)) {
      found = name;
      any = true;
    }
  }
  return any;
}

bool write_all(int fd, std::int64_t offset, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::pwrite(fd, p, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    offset += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Reads exactly size bytes or fails; callers check sizes against the file first.
bool read_all(int fd, std::int64_t offset, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = ::pread(fd, p, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    p += n;
    offset += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Hands the unit's pending records to the system; false once that failed.
bool flush(Unit& u) {
  if (!u.pending.empty()) {
    if (u.deferred == 0 && !write_all(u.fd, u.pending_at, u.pending.data(), u.pending.size())) u.deferred = kIoError;
    u.pending.clear();
  }
  return u.deferred == 0;
}

// Before the file is looked at by its name, every unit's pending records are in it.
void flush_all();

// P := the N bytes at OFFSET (inside what the file holds) from the unit's buffer, filled as needed;
// null when N is too large for the buffer (the caller reads them itself). False when the file
// could not be read.
bool view(Unit& u, std::int64_t offset, size_t n, const std::uint8_t*& p) {
  const std::int64_t end = u.cache_at + static_cast<std::int64_t>(u.cache.size());
  if (offset >= u.cache_at && offset + static_cast<std::int64_t>(n) <= end) {  // no write since it was read
    p = u.cache.data() + (offset - u.cache_at);
    return true;
  }
  p = nullptr;
  if (!flush(u)) return false;
  if (n > kBufferBytes) return true;
  {
    const size_t fill = static_cast<size_t>(std::max<std::int64_t>(std::min<std::int64_t>(kBufferBytes, u.size - offset), n));
    u.cache.resize(fill);
    u.cache_at = offset;
    if (!read_all(u.fd, offset, u.cache.data(), fill)) {
      u.cache.clear();
      return false;
    }
  }
  p = u.cache.data() + (offset - u.cache_at);
  return true;
}

// Reads N bytes at OFFSET (inside what the file holds) into DST through the buffer.
bool read_bytes(Unit& u, std::int64_t offset, void* dst, size_t n) {
  if (n == 0) return flush(u);
  const std::uint8_t* p = nullptr;
  if (!view(u, offset, n, p)) return false;
  if (!p) return read_all(u.fd, offset, dst, n);
  std::memcpy(dst, p, n);
  return true;
}

// Any write makes the buffered bytes stale.
void forget_read_bytes(Unit& u) { u.cache.clear(); }

// Sequential writes make the record written the last of the file, as Fortran does: a file opened
// "unknown" over a longer old one must not keep the old tail.
bool cut_at_position(Unit& u) {
  if (u.pos >= u.size) return true;
  if (!flush(u)) return false;
  forget_read_bytes(u);
  if (::ftruncate(u.fd, static_cast<off_t>(u.pos)) != 0) return false;
  u.size = u.pos;
  return true;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The unit that holds the file at path, or 0.
int unit_holding(const fs::path& path) {
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) return 0;
  for (auto& [number, u] : units()) {
    struct stat held {};
    if (::fstat(u.fd, &held) == 0 && same_file(held, target)) return number;
  }
  return 0;
}

size_t total_size(std::span<const Bytes> items) {
  size_t n = 0;
  for (const auto& b : items) n += b.size;
  return n;
}
size_t total_size(std::span<const ConstBytes> items) {
  size_t n = 0;
  for (const auto& b : items) n += b.size;
  return n;
}

void scatter(const std::uint8_t* src, std::span<const Bytes> items) {
  for (const auto& b : items) {
    if (b.size) std::memcpy(b.data, src, b.size);
    src += b.size;
  }
}

void gather(std::vector<std::uint8_t>& out, std::span<const ConstBytes> items) {
  for (const auto& b : items) {
    const auto* p = static_cast<const std::uint8_t*>(b.data);
    if (b.size) out.insert(out.end(), p, p + b.size);
  }
}

bool sequential_bytes(const Unit& u) { return u.spec.access == Access::Sequential && u.spec.form != Form::Formatted; }
bool sequential_text(const Unit& u) { return u.spec.access == Access::Sequential && u.spec.form == Form::Formatted; }

std::uint32_t load_marker(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

const char* status_text(int status) {
  switch (status) {
    case kOk: return "ok";
    case kEndOfFile: return "end of file";
    case kEndOfRecord: return "end of record";
    case kNotConnected: return "unit not connected";
    case kNotFound: return "file not found";
    case kAlreadyExists: return "file already exists";
    case kUnitInUse: return "unit already connected";
    case kFileInUse: return "file connected to another unit";
    case kBadRequest: return "operation not allowed on this unit";
    case kDamaged: return "damaged record";
    case kBadValue: return "bad value";
    case kIoError: return "input/output error";
  }
  return "unknown status";
}

std::string_view trimmed_name(std::string_view name) {
  auto nul = name.find('\0');
  if (nul != std::string_view::npos) name = name.substr(0, nul);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

fs::path resolve_name(std::string_view name) {
  std::string text = gbk_to_utf8(trimmed_name(name));
  std::replace(text.begin(), text.end(), '\\', '/');
  fs::path result = (!text.empty() && text[0] == '/') ? fs::path("/") : fs::path();
  bool still_existing = true;  // once a folder is missing, the rest is created as given
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    std::string component = text.substr(start, end - start);
    start = end + 1;
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      result /= component;
      continue;
    }
    std::string found;
    if (still_existing && match_component(result, component, found)) {
      result /= found;
    } else {
      still_existing = false;
      result /= component;
    }
  }
  return result;
}

int open(int unit, std::string_view name, const OpenSpec& spec) {
  if (unit < 0) return kBadRequest;
  flush_all();
  if (find_unit(unit)) return kUnitInUse;
  if (spec.access == Access::Direct && (spec.record_length <= 0 || spec.form == Form::Formatted)) return kBadRequest;

  Unit u;
  u.spec = spec;
  u.name = std::string(trimmed_name(name));
  int access_flags[3] = {O_RDWR, O_RDONLY, O_WRONLY};
  int tries = 3;
  switch (spec.action) {
    case Action::Default: break;
    case Action::ReadWrite: tries = 1; break;
    case Action::Read: access_flags[0] = O_RDONLY; tries = 1; break;
    case Action::Write: access_flags[0] = O_WRONLY; tries = 1; break;
  }

  if (spec.status == FileStatus::Scratch) {
    std::error_code ec;
    fs::path dir = fs::temp_directory_path(ec);
    if (ec) dir = "/tmp";
    std::string pattern = (dir / "qm-scratch-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    u.fd = ::mkstemp(buffer.data());
    if (u.fd < 0) return kIoError;
    u.path = buffer.data();
    u.scratch = true;
    u.can_read = u.can_write = true;
    units()[unit] = std::move(u);
    return kOk;
  }

  if (u.name.empty()) return kBadRequest;
  u.path = resolve_name(name);
  std::error_code ec;
  auto st = fs::status(u.path, ec);
  bool present = fs::exists(st);
  if (present && !fs::is_regular_file(st)) return kBadRequest;
  if (present && unit_holding(u.path)) return kFileInUse;
  if (spec.status == FileStatus::Old && !present) return kNotFound;
  if (spec.status == FileStatus::New && present) return kAlreadyExists;

  int create = 0;
  if (spec.status != FileStatus::Old) create |= O_CREAT;
  if (spec.status == FileStatus::New) create |= O_EXCL;
  if (spec.status == FileStatus::Replace) create |= O_TRUNC;
  for (int i = 0; i < tries && u.fd < 0; ++i) {
    u.fd = ::open(u.path.c_str(), access_flags[i] | create | O_CLOEXEC, 0666);
    if (u.fd >= 0) {
      u.can_read = access_flags[i] != O_WRONLY;
      u.can_write = access_flags[i] != O_RDONLY;
    } else if (errno != EACCES && errno != EROFS && errno != EISDIR) {
      break;
    }
  }
  if (u.fd < 0) return errno == ENOENT ? kNotFound : kIoError;
  struct stat info {};
  if (::fstat(u.fd, &info) != 0) {
    ::close(u.fd);
    return kIoError;
  }
  u.size = info.st_size;
  units()[unit] = std::move(u);
  return kOk;
}

int close(int unit, Disposition disposition) {
  Unit* u = find_unit(unit);
  if (!u) return kOk;
  int status = disposition == Disposition::Delete || flush(*u) ? kOk : kIoError;
  if (::close(u->fd) != 0) status = kIoError;
  if (u->scratch) {
    ::unlink(u->path.c_str());
  } else if (disposition == Disposition::Delete) {
    if (::unlink(u->path.c_str()) != 0 && status == kOk) status = kIoError;
    transcript_gbk("file deleted: ", u->name);
  } else if (u->written) {
    transcript_gbk("file written: ", u->name);
  }
  erase_unit(unit);
  return status;
}

namespace {
void flush_all() {
  for (auto& [number, u] : units()) flush(u);
}
}  // namespace

void close_all() {
  std::vector<int> open_units;
  for (const auto& [number, u] : units()) open_units.push_back(number);
  for (int number : open_units) close(number, Disposition::Keep);
}

Inquiry inquire(std::string_view name) {
  flush_all();
  Inquiry q;
  q.path = resolve_name(name);
  std::error_code ec;
  if (!trimmed_name(name).empty() && fs::is_regular_file(q.path, ec)) {
    q.exists = true;
    auto size = fs::file_size(q.path, ec);
    q.size = ec ? -1 : static_cast<std::int64_t>(size);
    q.unit = unit_holding(q.path);
    q.opened = q.unit != 0;
    if (q.opened) q.next_record = find_unit(q.unit)->next_record;
  }
  return q;
}

Inquiry inquire_unit(int unit) {
  Inquiry q;
  Unit* u = find_unit(unit);
  if (!u) return q;
  q.exists = true;
  q.opened = true;
  q.unit = unit;
  q.size = u->size;
  q.next_record = u->next_record;
  q.path = u->path;
  return q;
}

bool exists(std::string_view name) { return inquire(name).exists; }

std::int64_t file_size(std::string_view name) {
  if (trimmed_name(name).empty()) return -1;
  flush_all();
  struct stat info {};
  if (::stat(resolve_name(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return info.st_size;
}

int remove_file(std::string_view name) {
  if (trimmed_name(name).empty()) return kNotFound;
  flush_all();
  fs::path path = resolve_name(name);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return kNotFound;
  if (unit_holding(path)) return kFileInUse;
  if (::unlink(path.c_str()) != 0) return kIoError;
  transcript_gbk("file deleted: ", trimmed_name(name));
  return kOk;
}

// ---- unformatted sequential -----------------------------------------------------------------

int write_record(int unit, std::span<const ConstBytes> items) {
  Unit* u = find_unit(unit);
  if (!u) return kNotConnected;
  if (!sequential_bytes(*u) || !u->can_write) return kBadRequest;
  size_t payload = total_size(items);
  if (payload > static_cast<size_t>(INT32_MAX)) return kBadRequest;
  if (!cut_at_position(*u) || u->deferred != 0) return kIoError;
  forget_read_bytes(*u);
  std::vector<std::uint8_t>& out = u->pending;
  if (out.empty()) u->pending_at = u->pos;
  const bool framed = u->spec.form == Form::Unformatted;
  const std::uint32_t marker = static_cast<std::uint32_t>(payload);
  const auto* m = reinterpret_cast<const std::uint8_t*>(&marker);
  if (framed) out.insert(out.end(), m, m + 4);
  gather(out, items);
  if (framed) out.insert(out.end(), m, m + 4);
  u->pos += static_cast<std::int64_t>(payload) + (framed ? 8 : 0);
  u->size = u->pos;
  u->written = true;
  if (out.size() >= kBufferBytes && !flush(*u)) return kIoError;
  return kOk;
}

int write_record(int unit, std::initializer_list<ConstBytes> items) {
  return write_record(unit, std::span<const ConstBytes>(items.begin(), items.size()));
}

namespace {
// The framed record at the unit's position: its length, with both markers checked. On damage the
// unit moves to the end of the file so that a reader looping over records cannot spin on the same
// fault. The position stays at the record.
int frame_at(Unit& u, std::uint32_t& length) {
  if (u.pos >= u.size) return kEndOfFile;
  auto damaged = [&u] {
    u.pos = u.size;
    return kDamaged;
  };
  std::int64_t left = u.size - u.pos;
  if (left < 4) return damaged();
  std::uint8_t head[4];
  if (!read_bytes(u, u.pos, head, 4)) return kIoError;
  length = load_marker(head);
  // A length with the sign bit set is a continued record of other compilers' very long records,
  // which the module never writes; any length beyond what the file holds is a damaged record.
  if (length > static_cast<std::uint32_t>(INT32_MAX) || static_cast<std::int64_t>(length) + 8 > left) return damaged();
  std::uint8_t tail[4];
  if (!read_bytes(u, u.pos + 4 + length, tail, 4)) return kIoError;
  if (load_marker(tail) != length) return damaged();
  return kOk;
}

// Reads the framed record at the unit's position into `record` and passes it.
int take_framed_record(Unit& u, std::vector<std::uint8_t>& record) {
  std::uint32_t length = 0;
  if (int status = frame_at(u, length); status != kOk) return status;
  record.resize(length);
  if (!read_bytes(u, u.pos + 4, record.data(), length)) return kIoError;
  u.pos += static_cast<std::int64_t>(length) + 8;
  return kOk;
}
}  // namespace

int read_record(int unit, std::span<const Bytes> items) {
  Unit* u = find_unit(unit);
  if (!u) return kNotConnected;
  if (!sequential_bytes(*u) || !u->can_read) return kBadRequest;
  size_t wanted = total_size(items);
  if (u->spec.form == Form::Binary) {
    if (u->pos >= u->size) return kEndOfFile;
    if (static_cast<std::int64_t>(wanted) > u->size - u->pos) {
      u->pos = u->size;
      return kEndOfFile;
    }
    std::vector<std::uint8_t> bytes(wanted);
    if (!read_bytes(*u, u->pos, bytes.data(), wanted)) return kIoError;
    scatter(bytes.data(), items);
    u->pos += static_cast<std::int64_t>(wanted);
    return kOk;
  }
  std::uint32_t length = 0;
  if (int status = frame_at(*u, length); status != kOk) return status;
  const std::int64_t payload = u->pos + 4;
  if (wanted > length) {
    u->pos += static_cast<std::int64_t>(length) + 8;
    return kEndOfRecord;
  }
  // A record that fits the buffer is taken from it; a larger one is read whole first, so that a
  // failed read copies nothing.
  const std::uint8_t* p = nullptr;
  std::vector<std::uint8_t> large;
  if (!view(*u, payload, wanted, p)) return kIoError;
  if (!p) {
    large.resize(wanted);
    if (!read_all(u->fd, payload, large.data(), wanted)) return kIoError;
    p = large.data();
  }
  scatter(p, items);
  u->pos += static_cast<std::int64_t>(length) + 8;
  return kOk;
}

int read_record(int unit, std::initializer_list<Bytes> items) {
  return read_record(unit, std::span<const Bytes>(items.begin(), items.size()));
}

int read_record(int unit, std::vector<std::uint8_t>& record) {
  Unit* u = find_unit(unit);
  if (!u) return kNotConnected;
  if (u->spec.access != Access::Sequential || u->spec.form != Form::Unformatted || !u->can_read) return kBadRequest;
  return take_framed_record(*u, record);
}

// ---- direct access --------------------------------------------------------------------------

namespace {
int direct_offset(const Unit& u, std::int64_t record, std::int64_t& offset) {
  if (u.spec.access != Access::Direct) return kBadRequest;
  if (record < 1 || record - 1 > INT64_MAX / 2 / u.spec.record_length) return kBadRequest;
  offset = (record - 1) * u.spec.record_length;
  return kOk;
}

std::int64_t records_touched(const Unit& u, size_t bytes) {
  std::int64_t n = (static_cast<std::int64_t>(bytes) + u.spec.record_length - 1) / u.spec.record_length;
  return std::max<std::int64_t>(n, 1);
}
}  // namespace

int write_direct(int unit, std::int64_t record, std::span<const ConstBytes> items) {
  Unit* u = find_unit(unit);
  if (!u) return kNotConnected;
  std::int64_t offset = 0;
  if (int s = direct_offset(*u, record, offset); s != kOk) return s;
  if (!u->can_write) return kBadRequest;
  std::vector<std::uint8_t> out;
  gather(out, items);
  if (out.size() > static_cast<size_t>(INT32_MAX)) return kBadRequest;
  forget_read_bytes(*u);
  if (!out.empty() && !write_all(u->fd, offset, out.data(), out.size())) return kIoError;
  std::int64_t touched = records_touched(*u, out.size());
  std::int64_t end = offset + touched * u->spec.record_length;
  if (end > u->size) {
    // New records are whole records on disk: the bytes a short write leaves are zeros.
    if (::ftruncate(u->fd, static_cast<off_t>(end)) != 0) return kIoError;
    u->size = end;
  }
  u->next_record = record + touched;
  u->written = true;
  return kOk;
}

int write_direct(int unit, std::int64_t record, std::initializer_list<ConstBytes> items) {
  return write_direct(unit, record, std::span<const ConstBytes>(items.begin(), items.size()));
}

int read_direct(int unit, std::int64_t record, std::span<const Bytes> items) {
  Unit* u = find_unit(unit);
  if (!u) return kNotConnected;
  std::int64_t offset = 0;
  if (int s = direct_offset(*u, record, offset); s != kOk) return s;
  if (!u->can_read) return kBadRequest;
  size_t wanted = total_size(items);
  if (offset >= u->size) return kEndOfFile;
  if (static_cast<std::int64_t>(wanted) > u->size - offset) return kDamaged;
  std::vector<std::uint8_t> bytes(wanted);
  if (!read_bytes(*u, offset, bytes.data(), wanted)) return kIoError;
  scatter(bytes.data(), items);
  u->next_record = record + records_touched(*u, wanted);
  return kOk;
}

int read_direct(int unit, std::int64_t record, std::initializer_list<Bytes> items) {
  return read_direct(unit, record, std::span<const Bytes>(items.begin(), items.size()));
}

std::int64_t next_record(int unit) {
  Unit* u = find_unit(unit);
  return u ? u->next_record : 0;
}

// ---- text lines -----------------------------------------------------------------------------

int read_line(int unit, std::string& line) {
  line.clear();
  Unit* u = find_unit(unit);
  if (!u) return kNotConnected;
  if (!sequential_text(*u) || !u->can_read) return kBadRequest;
  if (u->pos >= u->size) return kEndOfFile;
  char chunk[4096];
  std::int64_t at = u->pos;
  while (at < u->size) {
    size_t want = static_cast<size_t>(std::min<std::int64_t>(sizeof chunk, u->size - at));
    ssize_t n = ::pread(u->fd, chunk, want, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the file shrank under us: take what we have
    const char* nl = static_cast<const char*>(std::memchr(chunk, '\n', static_cast<size_t>(n)));
    if (nl) {
      line.append(chunk, static_cast<size_t>(nl - chunk));
      at += (nl - chunk) + 1;
      u->pos = at;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return kOk;
    }
    line.append(chunk, static_cast<size_t>(n));
    at += n;
  }
  u->pos = u->size;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return kOk;
}

int read_text(int unit, char* text, std::size_t length) {
  std::string line;
  int status = read_line(unit, line);
  if (status != kOk) return status;
  size_t n = std::min(length, line.size());
  if (n) std::memcpy(text, line.data(), n);
  if (length > n) std::memset(text + n, ' ', length - n);
  return kOk;
}

int write_line(int unit, std::string_view line) {
  Unit* u = find_unit(unit);
  if (!u) return kNotConnected;
  if (!sequential_text(*u) || !u->can_write) return kBadRequest;
  std::string out(line);
  out += u->spec.line_end == LineEnd::CrLf ? "\r\n" : "\n";
  forget_read_bytes(*u);
  if (!cut_at_position(*u) || !write_all(u->fd, u->pos, out.data(), out.size())) return kIoError;
  u->pos += static_cast<std::int64_t>(out.size());
  u->size = u->pos;
  u->written = true;
  return kOk;
}

int write_lines(int unit, const std::vector<std::string>& lines) {
  for (const auto& line : lines)
    if (int s = write_line(unit, line); s != kOk) return s;
  return kOk;
}

// ---- texts and sound ------------------------------------------------------------------------

int compare_blank_padded(std::string_view a, std::string_view b) {
  size_t n = std::max(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : ' ';
    unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : ' ';
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

std::size_t length_trimmed(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

void beep(int frequency_hz, int duration_ms) {
  transcript("beep " + std::to_string(frequency_hz) + " Hz " + std::to_string(duration_ms) + " ms");
}

}  // namespace qmp::recio
