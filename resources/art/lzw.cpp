#include "lzw.h"

#include <unordered_map>

namespace art {
namespace {

// Packs variable-width codes least-significant bit first, as GIF requires.
class BitWriter {
public:
    void put(int code, int width) {
        acc_ |= uint32_t(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            bytes_.push_back(char(acc_ & 0xff));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }
    QByteArray finish() {
        if (bits_ > 0) {
            bytes_.push_back(char(acc_ & 0xff));
        }
        return bytes_;
    }

private:
    QByteArray bytes_;
    uint32_t acc_ = 0;
    int bits_ = 0;
};

}  // namespace

QByteArray lzwEncode(const std::vector<uint8_t>& indices, int minCodeSize) {
    const int clearCode = 1 << minCodeSize, endCode = clearCode + 1;
    std::unordered_map<uint32_t, int> table;
    int next = endCode + 1, width = minCodeSize + 1;
    BitWriter out;
    out.put(clearCode, width);
    int prefix = indices.empty() ? -1 : indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        const uint32_t key = uint32_t(prefix) << 8 | indices[i];
        if (auto it = table.find(key); it != table.end()) {
            prefix = it->second;
            continue;
        }
        out.put(prefix, width);
        if (next < 4096) {
            // The decoder widens one code later than it learns an entry, hence ">=" before adding.
            if (next >= (1 << width) && width < 12) {
                ++width;
            }
            table[key] = next++;
        } else {
            out.put(clearCode, width);  // table full: start over so compression keeps adapting
            table.clear();
            next = endCode + 1;
            width = minCodeSize + 1;
        }
        prefix = indices[i];
    }
    if (prefix >= 0) {
        out.put(prefix, width);
    }
    out.put(endCode, width);
    return out.finish();
}

}  // namespace art
