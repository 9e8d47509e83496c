#include "platform/kernel/dosattrib.h"

#include <cstdio>

namespace kernel {
namespace {

// The blob: a NUL-terminated text, version (16 bits), the union's level (the version again),
// then the version's fields, which begin with the valid-flags word and the attribute word.
// NDR aligns each field to its size, at most 4, counted from the start of the value.
constexpr uint32_t kAttribValid = 0x1;  // XATTR_DOSINFO_ATTRIB

size_t BodySize(uint16_t version) {
  switch (version) {
    case 3: return 44;  // flags, attrib, ea_size, size, alloc_size, create_time, change_time
    case 4: return 24;  // flags, attrib, itime, create_time
    case 5: return 16;  // flags, attrib, create_time
    default: return 0;
  }
}

size_t Align(size_t offset, size_t to) { return (offset + to - 1) / to * to; }

uint32_t Get(std::string_view v, size_t at, size_t bytes) {
  uint32_t n = 0;
  for (size_t i = 0; i < bytes; ++i) n |= uint32_t{static_cast<unsigned char>(v[at + i])} << (8 * i);
  return n;
}

void Put(std::string& v, size_t at, uint32_t n, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) v[at + i] = static_cast<char>((n >> (8 * i)) & 0xFF);
}

std::optional<DosAttribValue> ParseBlob(std::string_view value) {
  size_t nul = value.find('\0');
  if (nul == std::string_view::npos) return std::nullopt;
  size_t at = Align(nul + 1, 2);
  if (value.size() < at + 4) return std::nullopt;
  uint16_t version = static_cast<uint16_t>(Get(value, at, 2));
  if (Get(value, at + 2, 2) != version || BodySize(version) == 0) return std::nullopt;
  size_t body = Align(at + 4, 4);
  if (value.size() < body + BodySize(version)) return std::nullopt;
  DosAttribValue parsed;
  parsed.form = DosAttribValue::Form::Blob;
  parsed.attrib = Get(value, body + 4, 4);
  parsed.version = version;
  parsed.hexLength = nul;
  parsed.bodyOffset = body;
  return parsed;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "0x" and one to eight hex digits, ended by the value's end or a NUL.
std::optional<DosAttribValue> ParseText(std::string_view value) {
  if (value.size() < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X')) return std::nullopt;
  size_t end = value.find('\0');
  if (end == std::string_view::npos) end = value.size();
  if (end < 3 || end > 10) return std::nullopt;
  uint32_t attrib = 0;
  for (size_t i = 2; i < end; ++i) {
    int digit = HexDigit(value[i]);
    if (digit < 0) return std::nullopt;
    attrib = attrib << 4 | static_cast<uint32_t>(digit);
  }
  DosAttribValue parsed;
  parsed.attrib = attrib;
  parsed.hexLength = end;
  return parsed;
}

}  // namespace

std::optional<DosAttribValue> ParseDosAttrib(std::string_view value) {
  // As Samba reads it: the blob first, the bare text when the value is no blob.
  if (auto blob = ParseBlob(value)) return blob;
  return ParseText(value);
}

std::string NewDosAttrib(uint32_t attrib) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", attrib);
  return text;
}

namespace {

// The text form: "0x", the word in digits hex digits (at least as many as it needs), and what
// followed the old digits.
std::string TextWith(std::string_view value, const DosAttribValue& parsed, uint32_t attrib, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*x", digits, attrib);
  return text + std::string(value.substr(parsed.hexLength));
}

std::string BlobWith(std::string_view value, const DosAttribValue& parsed, uint32_t attrib) {
  // The leading text is a copy of the word for readers of the text alone; an empty one stays empty.
  std::string out = parsed.hexLength ? NewDosAttrib(attrib) : "";
  out.push_back('\0');
  out.resize(Align(out.size(), 2), '\0');
  size_t at = out.size();
  out.resize(Align(at + 4, 4), '\0');
  Put(out, at, parsed.version, 2);
  Put(out, at + 2, parsed.version, 2);
  size_t body = out.size();
  out.append(value.substr(parsed.bodyOffset));
  Put(out, body, Get(out, body, 4) | kAttribValid, 4);
  Put(out, body + 4, attrib, 4);
  return out;
}

bool ReadsAs(std::string_view value, DosAttribValue::Form form, uint32_t attrib) {
  auto parsed = ParseDosAttrib(value);
  return parsed && parsed->form == form && parsed->attrib == attrib;
}

}  // namespace

std::optional<std::string> ReplaceDosAttrib(std::string_view value, const DosAttribValue& parsed,
                                            uint32_t attrib) {
  if (parsed.form == DosAttribValue::Form::Blob) {
    std::string out = BlobWith(value, parsed, attrib);
    if (ReadsAs(out, parsed.form, attrib)) return out;
    return std::nullopt;
  }
  // The bytes after a text's NUL are kept; where the fewest digits move that NUL so that they
  // read as a blob, more digits (leading zeros) put it back where it stays text.
  for (int digits = 1; digits <= 8; ++digits) {
    std::string out = TextWith(value, parsed, attrib, digits);
    if (ReadsAs(out, parsed.form, attrib)) return out;
  }
  return std::nullopt;
}

}  // namespace kernel
