// The call verb: the host calls a routine that the plug-in exports beside EntryPoint (the carried
// foundation code), with the script's arguments, and the transcript shows the result and every
// out-argument. The routines and their parameters come from the plug-in's own export list.
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "app/qmhost/host.h"
#include "components/carried_exports.h"
#include "platform/host/encoding.h"
#include "platform/host/transcript.h"

namespace qmhost {
namespace {

enum class Kind { Integer, Real, Integers, Reals, Text };

// One argument of a call: the value the script gives, or the room of an out-argument.
struct Slot {
  Kind kind = Kind::Integer;
  bool out = false;
  int32_t integer = 0;
  float real = 0.0f;
  std::vector<int32_t> integers;
  std::vector<float> reals;
  std::string text;  // GBK bytes
  size_t given = 0;  // how many values of an array the script gave or asked for (the rest is guard)
};

// A carried routine is handed an array without its length, as the host's convention has it, and may
// read or write as far as its own tables reach (a load list holds 1000 entries). Every array goes to it
// with room beyond the script's count, so a short "?N" or list cannot make it run past the buffer;
// only the script's count is shown.
constexpr size_t kArrayGuard = 1 << 18;

void add_guard(Slot& slot) {
  if (slot.kind == Kind::Integers) {
    slot.given = slot.integers.size();
    slot.integers.resize(std::max(slot.given, kArrayGuard), 0);
  } else if (slot.kind == Kind::Reals) {
    slot.given = slot.reals.size();
    slot.reals.resize(std::max(slot.given, kArrayGuard), 0.0f);
  }
}

template <class P>
constexpr bool is_text_length = std::is_same_v<P, int32_t>;

// A parameter as the routine convention has it: a reference or an array, `const` when only read.
template <class P>
using Bare = std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<P>>>;
template <class P>
constexpr bool read_only = std::is_const_v<std::remove_pointer_t<std::remove_reference_t<P>>>;

template <class P>
constexpr Kind kind_of() {
  if constexpr (std::is_reference_v<P> && std::is_same_v<Bare<P>, int32_t>) return Kind::Integer;
  else if constexpr (std::is_reference_v<P> && std::is_same_v<Bare<P>, float>) return Kind::Real;
  else if constexpr (std::is_pointer_v<P> && std::is_same_v<Bare<P>, int32_t>) return Kind::Integers;
  else if constexpr (std::is_pointer_v<P> && std::is_same_v<Bare<P>, float>) return Kind::Reals;
  else if constexpr (std::is_pointer_v<P> && std::is_same_v<Bare<P>, char>) return Kind::Text;
  else static_assert(sizeof(P) == 0, "a parameter the routine convention does not have");
}

// The C argument for parameter type P; a text's length follows its address and takes the same slot.
template <class P>
P argument(std::vector<Slot>& slots, size_t& next) {
  if constexpr (is_text_length<P>) return static_cast<int32_t>(slots[next++].text.size());
  else if constexpr (kind_of<P>() == Kind::Integer) return slots[next++].integer;
  else if constexpr (kind_of<P>() == Kind::Real) return slots[next++].real;
  else if constexpr (kind_of<P>() == Kind::Integers) return slots[next++].integers.data();
  else if constexpr (kind_of<P>() == Kind::Reals) return slots[next++].reals.data();
  else return slots[next].text.data();
}

std::string real_text(float v) {
  char buffer[32];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, r.ptr);
}

struct Routine {
  const char* name;
  std::vector<Kind> kinds;
  std::vector<bool> read_only;  // a value must be given: the routine never writes it
  std::vector<std::string> names;  // of the script's arguments, for the transcript
  // Calls the exported symbol with the slots; answers the result as text, empty for none.
  std::function<std::string(void* symbol, std::vector<Slot>& slots)> invoke;
};

// The parameter names of "(int32_t & node, char* name, int32_t length)", without the texts' lengths.
std::vector<std::string> script_names(std::string params) {
  std::vector<std::string> names;
  params = params.substr(1, params.size() - 2);
  size_t start = 0;
  while (start < params.size()) {
    size_t comma = params.find(',', start);
    if (comma == std::string::npos) comma = params.size();
    std::string p = params.substr(start, comma - start);
    start = comma + 1;
    if (p.find_first_of("&*") == std::string::npos) continue;  // a text's length
    size_t end = p.find_last_not_of(' ') + 1, begin = end;
    while (begin > 0 && (std::isalnum(static_cast<unsigned char>(p[begin - 1])) || p[begin - 1] == '_')) --begin;
    names.push_back(p.substr(begin, end - begin));
  }
  return names;
}

template <class R, class... P>
Routine make_routine(const char* name, const char* params, R (*)(P...)) {
  Routine r{name, {}, {}, script_names(params), nullptr};
  (
      [&] {
        if constexpr (!is_text_length<P>) {
          r.kinds.push_back(kind_of<P>());
          r.read_only.push_back(read_only<P>);
        }
      }(),
      ...);
  r.invoke = [](void* symbol, std::vector<Slot>& slots) -> std::string {
    auto fn = reinterpret_cast<R (*)(P...)>(symbol);
    [[maybe_unused]] size_t next = 0;
    // A braced list is evaluated left to right, so each argument takes its slot in order.
    std::tuple<P...> args{argument<P>(slots, next)...};
    if constexpr (std::is_void_v<R>) {
      std::apply(fn, args);
      return {};
    } else if constexpr (std::is_same_v<R, float>) {
      return real_text(std::apply(fn, args));
    } else {
      return std::to_string(std::apply(fn, args));
    }
  };
  return r;
}

const std::vector<Routine>& routines() {
#define QM_CALL_ROW(name, result, params, args) make_routine(#name, #params, static_cast<result(*) params>(nullptr)),
  static const std::vector<Routine> list = {QM_CARRIED_ROUTINES(QM_CALL_ROW)};
#undef QM_CALL_ROW
  return list;
}

const Routine* find_routine(const std::string& name) {
  for (const Routine& r : routines())
    if (name == r.name) return &r;
  return nullptr;
}

// "?N": the room of an out-array or out-text.
bool to_room(const std::string& s, size_t& room) {
  int32_t n = 0;
  if (s.size() < 2 || s[0] != '?' || !to_whole(s.substr(1), n) || n < 1 || n > 1000000) return false;
  room = static_cast<size_t>(n);
  return true;
}

template <class T, class Parse>
bool to_list(const std::string& s, std::vector<T>& out, Parse parse) {
  size_t start = 0;
  while (start <= s.size()) {
    size_t comma = s.find(',', start);
    if (comma == std::string::npos) comma = s.size();
    T v{};
    if (!parse(s.substr(start, comma - start), v)) return false;
    out.push_back(v);
    start = comma + 1;
  }
  return true;
}

// Fills a slot from the script's word; an empty answer, else what is wrong.
std::string fill_slot(Kind kind, const std::string& word, Slot& slot) {
  slot.kind = kind;
  size_t room = 0;
  switch (kind) {
    case Kind::Integer:
      slot.out = word == "?";
      return slot.out || to_whole(word, slot.integer) ? "" : "an integer or ?";
    case Kind::Real:
      slot.out = word == "?";
      return slot.out || to_real(word, slot.real) ? "" : "a number or ?";
    case Kind::Integers:
      if (to_room(word, room)) {
        slot.out = true;
        slot.integers.assign(room, 0);
        return {};
      }
      return to_list(word, slot.integers, to_whole<int32_t>) ? "" : "a comma list of integers or ?N";
    case Kind::Reals:
      if (to_room(word, room)) {
        slot.out = true;
        slot.reals.assign(room, 0.0f);
        return {};
      }
      return to_list(word, slot.reals, to_real) ? "" : "a comma list of numbers or ?N";
    case Kind::Text:
      if (to_room(word, room)) {
        slot.out = true;
        slot.text.assign(room, ' ');
        return {};
      }
      if (word == "?") return "a text or ?N";
      slot.text = qmp::utf8_to_gbk(word);
      return {};
  }
  return "an argument";
}

std::string shown(const Slot& s) {
  // A long out-array is often larger than what the routine fills: its trailing zeros are counted.
  auto join = [&s](const auto& all, auto text) {
    const size_t size = std::min(s.given, all.size());
    size_t used = size;
    while (used > 0 && all[used - 1] == 0) --used;
    const size_t zeros = size - used;
    if (size <= 16 || zeros < 3) used = size;
    std::string out;
    for (size_t i = 0; i < used; ++i) out += (i ? "," : "") + text(all[i]);
    if (used < size) out += (used ? " and " : "") + std::to_string(zeros) + " zeros";
    return out;
  };
  switch (s.kind) {
    case Kind::Integer: return std::to_string(s.integer);
    case Kind::Real: return real_text(s.real);
    case Kind::Integers: return join(s.integers, [](int32_t v) { return std::to_string(v); });
    case Kind::Reals: return join(s.reals, real_text);
    case Kind::Text: return "\"" + qmp::gbk_to_utf8(std::string_view(s.text.data(), strnlen(s.text.data(), s.text.size()))) + "\"";
  }
  return {};
}

std::string call(Host& host, const ScriptLine& line) {
  if (line.args.empty()) return "usage: call NAME ARG ...";
  const std::string& name = line.args[0];
  const Routine* routine = find_routine(name);
  if (!routine) return "\"" + name + "\" is not a routine the plug-in exports";
  std::string usage = "usage: call " + name;
  for (const std::string& n : routine->names) usage += " " + n;
  if (line.args.size() - 1 != routine->kinds.size()) return usage;
  std::vector<Slot> slots(routine->kinds.size());
  std::string given;
  for (size_t k = 0; k < slots.size(); ++k) {
    const std::string& word = line.args[k + 1];
    std::string wanted = fill_slot(routine->kinds[k], word, slots[k]);
    if (wanted.empty() && slots[k].out && routine->read_only[k]) wanted = "a value (the routine only reads it)";
    if (!wanted.empty()) return routine->names[k] + " takes " + wanted + ", not \"" + word + "\"; " + usage;
    add_guard(slots[k]);
    given += (k ? ", " : "") + word;
  }
  void* symbol = host.plugin ? dlsym(host.plugin, routine->name) : nullptr;
  if (!symbol) return "the plug-in does not export " + name;

  qmp::transcript("call " + name + "(" + given + ")");
  std::string result = routine->invoke(symbol, slots);
  std::string answer;
  if (!result.empty()) answer += " result=" + result;
  for (size_t k = 0; k < slots.size(); ++k)
    if (slots[k].out) answer += " " + routine->names[k] + "=" + shown(slots[k]);
  qmp::transcript("  ->" + (answer.empty() ? std::string(" done") : answer));
  return {};
}

VerbRegistrar call_verb("call", VerbKind::Action,
                        "call NAME ARG ...        calls a routine the plug-in exports (N, 1,2,3, \"text\", ? or ?N out)",
                        call);

}  // namespace
}  // namespace qmhost
