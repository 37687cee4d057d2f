#pragma once
// Text as the bytes of a file in one of the encodings settings files come in,
// and the text of an XML file read the way its own declaration says.
#include <string>

enum TestEncoding { TEST_UTF8, TEST_UTF16LE, TEST_UTF16BE, TEST_LATIN1, TEST_CP1252 };

// The text in that encoding, with no byte-order mark; false when a character
// has no place in it.
bool EncodeText(const std::wstring& text, TestEncoding encoding, std::string* bytes);
std::string EncodeText(const std::wstring& text, TestEncoding encoding);

// Reads an XML file's bytes as XML says a reader must: a byte-order mark, or
// else the first bytes' pattern, gives the family (UTF-8 or UTF-16); the
// declaration's encoding, which must agree with it (and is required for
// UTF-16 without a mark), gives the encoding; no declared encoding means
// UTF-8. The whole file must then be valid in that encoding. Returns the text
// after the mark and sets *how to the encoding used ("UTF-8", "UTF-16LE",
// "UTF-16BE", "ISO-8859-1", with " BOM" after the first three when a mark
// came first); false, with *how saying why, when the bytes do not match.
bool DecodeAsDeclared(const std::string& bytes, std::wstring* text, std::string* how);
