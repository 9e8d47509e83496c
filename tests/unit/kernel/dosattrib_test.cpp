// The stored forms of user.DOSATTRIB: read and rewritten byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/dosattrib.h"

namespace {

using kernel::DosAttribValue;
using kernel::ParseDosAttrib;
using kernel::ReplaceDosAttrib;

// Adds byte by byte, so zeros are kept, where a string literal would end at the first one.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// Lowest byte first: Le(0x26, 4) gives 26 00 00 00. The count may not exceed 8, as a shift by 64
// or more is undefined.
std::string Le(uint64_t n, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
  return s;
}

// What Samba 4.17 wrote after setmode +hs: empty text, version 5, flags 0x11, word 0x26, time.
const std::string kSamba5 = Bytes({0x00, 0x00, 0x05, 0x00, 0x05, 0x00, 0x00, 0x00, 0x11, 0x00, 0x00, 0x00,
                                   0x26, 0x00, 0x00, 0x00, 0xca, 0x29, 0xb4, 0xad, 0xde, 0x91, 0xdd, 0x01});

// Version 3 as older Samba wrote it, with the word as text in front: "0x20" and its NUL (5
// bytes), one byte to align, version and level, two bytes to align, then flags, attrib,
// ea_size, size, alloc_size, create_time, change_time.
std::string Version3(const std::string& hex, uint32_t attrib) {
  // Appended as a character, the NUL becomes part of the string.
  std::string v = hex + '\0';
  // Rounds the length up to an even number: 5 becomes 6, while the 4 bytes of "0x1" and its NUL
  // stay.
  v.resize((v.size() + 1) / 2 * 2, '\0');
  v += Le(3, 2) + Le(3, 2);
  // Rounds up to a multiple of 4: after "0x20" the length goes from 10 to 12. The fields that
  // follow take 44 bytes, 56 in all.
  v.resize((v.size() + 3) / 4 * 4, '\0');
  return v + Le(0x15, 4) + Le(attrib, 4) + Le(0, 4) + Le(1234, 8) + Le(4096, 8) +
         Le(0x01dd91deadb429caULL, 8) + Le(0x01d0000000000001ULL, 8);
}

// Version 4: flags, attrib, itime, create_time.
std::string Version4(uint32_t attrib) {
  // The eight bytes in front hold the empty text, its padding, version and level; with the flags
  // after them, the word sits at offset 12, as in kSamba5.
  return Bytes({0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00, 0x00}) + Le(0x51, 4) + Le(attrib, 4) +
         Le(0x01dc000000000007ULL, 8) + Le(0x01dd91deadb429caULL, 8);
}

// A complete blob wins over the text before it: "0x0" in front of a word of 0x7 reads as 0x7. If
// the blob is cut, here to 40 of 56 bytes, the text counts instead, so 0x21 is read and not the
// blob's 0x1.
TEST(DosAttrib, ReadsEveryStoredForm) {
  struct Case {
    const char* what;
    std::string value;
    DosAttribValue::Form form;
    uint32_t attrib;
  } cases[] = {
      {"Samba 4.17's version 5", kSamba5, DosAttribValue::Form::Blob, 0x26},
      {"version 3 behind its text", Version3("0x21", 0x21), DosAttribValue::Form::Blob, 0x21},
      {"version 3 whose text disagrees", Version3("0x0", 0x7), DosAttribValue::Form::Blob, 0x7},
      {"version 4", Version4(0x2007), DosAttribValue::Form::Blob, 0x2007},
      {"an over-long blob", kSamba5 + "extra", DosAttribValue::Form::Blob, 0x26},
      {"text", "0x26", DosAttribValue::Form::Text, 0x26},
      {"text with its NUL", std::string("0x3\0", 4), DosAttribValue::Form::Text, 0x3},
      {"capitals", "0X2A", DosAttribValue::Form::Text, 0x2A},
      {"text and what is no blob", std::string("0x24\0\x03\x00\x04", 8), DosAttribValue::Form::Text, 0x24},
      {"a cut blob behind its text", Version3("0x21", 0x1).substr(0, 40), DosAttribValue::Form::Text, 0x21},
  };
  for (const Case& c : cases) {
    auto parsed = ParseDosAttrib(c.value);
    ASSERT_TRUE(parsed) << c.what;
    EXPECT_EQ(parsed->form, c.form) << c.what;
    EXPECT_EQ(parsed->attrib, c.attrib) << c.what;
  }
}

// The cut blobs here have an empty text in front, so nothing is left to fall back on. One missing
// byte is enough: kSamba5 has 24 and is refused at 23.
TEST(DosAttrib, RefusesWhatItCannotRead) {
  const std::string unreadable[] = {
      "",
      "0x",
      "0xz1",
      "0x123456789",                     // more than 32 bits
      "archive",
      kSamba5.substr(0, kSamba5.size() - 1),  // the creation time cut short
      kSamba5.substr(0, 10),
      Version3("", 0x21).substr(0, 40),
      Version4(0x20).substr(0, 23),
      Bytes({0x00, 0x00, 0x05, 0x00, 0x04, 0x00}) + std::string(20, '\0'),  // level differs
      Bytes({0x00, 0x00, 0x02, 0x00, 0x02, 0x00}) + std::string(60, '\0'),  // version 2
      Bytes({0x00, 0x00, 0x06, 0x00, 0x06, 0x00}) + std::string(60, '\0'),
  };
  // Printed this way, zero bytes show up as escapes in the message.
  for (const std::string& value : unreadable) EXPECT_FALSE(ParseDosAttrib(value)) << testing::PrintToString(value);
}

// In a blob with an empty text only bytes 12 to 15 change, and bytes past its end are kept. With a
// text in front, text and word change together: from "0x1" to "0x21" the fields move from offset 8
// to 12, so the expected value is built anew instead of patched.
TEST(DosAttrib, ReplacingKeepsEverythingButTheWord) {
  struct Case {
    const char* what;
    std::string before;
    uint32_t attrib;
    std::string after;
  } cases[] = {
      {"Samba's blob, archive cleared", kSamba5, 0x06,
       kSamba5.substr(0, 12) + Le(0x06, 4) + kSamba5.substr(16)},
      {"over-long blob", kSamba5 + "tail", 0x27, kSamba5.substr(0, 12) + Le(0x27, 4) + kSamba5.substr(16) + "tail"},
      {"version 4", Version4(0x20), 0x2003, Version4(0x2003)},
      // A longer text moves everything after it; alignment counts from the start.
      {"version 3, text grows", Version3("0x1", 0x1), 0x21, Version3("0x21", 0x21)},
      {"version 3, text shrinks", Version3("0x2021", 0x2021), 0x0, Version3("0x0", 0x0)},
      {"text", "0x26", 0x6, "0x6"},
      {"text with its NUL", std::string("0x26\0", 5), 0x21, std::string("0x21\0", 5)},
      {"text and bytes after it", std::string("0x24\0\x03\x00\x04", 8), 0x1, std::string("0x1\0\x03\x00\x04", 7)},
  };
  for (const Case& c : cases) {
    auto parsed = ParseDosAttrib(c.before);
    ASSERT_TRUE(parsed) << c.what;
    // The parsed result describes the layout of exactly these bytes, so the two must belong
    // together.
    std::string after = ReplaceDosAttrib(c.before, *parsed, c.attrib);
    EXPECT_EQ(testing::PrintToString(after), testing::PrintToString(c.after)) << c.what;
    // Reading the result back shows that it is still a valid value of the same form, so a blob
    // never turns into text.
    auto again = ParseDosAttrib(after);
    ASSERT_TRUE(again) << c.what;
    EXPECT_EQ(again->attrib, c.attrib) << c.what;
    EXPECT_EQ(again->form, parsed->form) << c.what;
  }
}

TEST(DosAttrib, AWordMarkedInvalidBecomesValid) {
  std::string value = kSamba5;
  // Byte 8 is the lowest byte of the flags. Going from 0x11 to 0x10 clears the bit that marks the
  // word as valid, while the word itself stays 0x26.
  value[8] = 0x10;  // creation time alone
  auto parsed = ParseDosAttrib(value);
  ASSERT_TRUE(parsed);
  // The word written is the one already there, so the flag is the only difference, and setting it
  // gives back the whole original value.
  EXPECT_EQ(ReplaceDosAttrib(value, *parsed, 0x26), kSamba5);
}

// Lowercase "0x", no leading zeros and no NUL at the end, which the comparison would notice. Zero
// is written out as "0x0", since an empty value cannot be read back.
TEST(DosAttrib, NewValuesAreText) {
  EXPECT_EQ(kernel::NewDosAttrib(0x26), "0x26");
  EXPECT_EQ(kernel::NewDosAttrib(0), "0x0");
}

}  // namespace
