#pragma once
// Payloads of the commands the library sends and of their answers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace radar {

// Parameter read request: the ids.
std::vector<uint8_t> EncodeIds(const uint16_t* ids, size_t count);
// Parameter write request: (id, value) pairs.
std::vector<uint8_t> EncodePairs(const uint16_t* ids, const uint32_t* values, size_t count);

// Answers begin with a 16-bit status. Each decoder accepts only a successful
// answer of exactly its layout.
bool IsOkStatusOnly(const std::vector<uint8_t>& answer);
bool DecodeValues(const std::vector<uint8_t>& answer, size_t count, uint32_t* values);
bool DecodeEnterCommandMode(const std::vector<uint8_t>& answer, uint16_t* protocol,
                            uint16_t* bufferSize);
bool DecodeText(const std::vector<uint8_t>& answer, std::string* text);

// Largest id counts one frame of a write-buffer size can carry.
int MaxReadCount(int writeBufferSize);
int MaxWriteCount(int writeBufferSize);

} // namespace radar
