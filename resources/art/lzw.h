#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace art {

// GIF-flavoured LZW: codes start at minCodeSize + 1 bits, grow up to 12 bits, and a clear code
// restarts the table whenever it fills. Returns the packed bytes, not yet split into sub-blocks.
QByteArray lzwEncode(const std::vector<uint8_t>& indices, int minCodeSize);

}  // namespace art
