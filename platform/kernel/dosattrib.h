// The value of the extended attribute user.DOSATTRIB in the forms other tools store it: the
// text "0x%x" (Wine, older Samba), with or without a NUL and whatever follows it, and Samba's
// NDR blob xattr_DOSATTRIB of versions 3, 4 and 5. Pure functions: no file is touched here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kernel {

struct DosAttribValue {
  enum class Form { Text, Blob };
  Form form = Form::Text;
  uint32_t attrib = 0;     // the stored attribute word, all 32 bits
  uint16_t version = 0;    // the blob's version
  size_t hexLength = 0;    // the blob's leading text, without its NUL
  size_t bodyOffset = 0;   // where the blob's version-specific fields start
};

// The value parsed, or nothing when it is in no form known here (such a value is never
// rewritten).
std::optional<DosAttribValue> ParseDosAttrib(std::string_view value);

// The stored value with its attribute word replaced by attrib, in the same form: a blob keeps
// its version, flags, times and any bytes after it, and its leading text (when it has one)
// says the new word; a text keeps what follows its digits. Nothing when no value of that form
// reads back as attrib.
std::optional<std::string> ReplaceDosAttrib(std::string_view value, const DosAttribValue& parsed,
                                            uint32_t attrib);

// The value Kesto stores on an entry that has none: the text form, without a NUL.
std::string NewDosAttrib(uint32_t attrib);

}  // namespace kernel
