/*
 * Writes DER elements from the inside out. derIntegerBytes and derSequence prepare their content,
 * and tagged puts the tag and the bytes from derLengthBytes in front. Since the length precedes
 * the content, inner elements must be complete before the sequence around them is built.
 */
#include "TinkerdeskKit/Certificates/DERBuilder.h"

namespace tinkerdesk {

namespace {

Bytes tagged(Byte tag, ByteView content) {
    const Bytes length = derLengthBytes(content.size());
    Bytes out;
    out.reserve(1 + length.size() + content.size());
    out.push_back(tag);
    out.insert(out.end(), length.begin(), length.end());
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

}  // namespace

Bytes derLengthBytes(std::size_t length) {
    if (length < 0x80) return {static_cast<Byte>(length)};
    Bytes digits;
    for (std::size_t rest = length; rest != 0; rest >>= 8) digits.insert(digits.begin(), static_cast<Byte>(rest & 0xFF));
    digits.insert(digits.begin(), static_cast<Byte>(0x80 + digits.size()));
    return digits;
}

Bytes derIntegerBytes(ByteView magnitude) {
    std::size_t first = 0;
    while (first < magnitude.size() && magnitude[first] == 0) ++first;
    Bytes content;
    content.reserve(magnitude.size() - first + 1);
    // No digits left means zero, which still needs one content byte: 02 01 00. Magnitude 80
    // becomes 02 02 00 80.
    if (first == magnitude.size() || (magnitude[first] & 0x80) != 0) content.push_back(0x00);
    content.insert(content.end(), magnitude.begin() + static_cast<std::ptrdiff_t>(first), magnitude.end());
    return tagged(0x02, content);
}

Bytes derSequence(const std::vector<Bytes>& elements) {
    Bytes content;
    std::size_t total = 0;
    for (const Bytes& element : elements) total += element.size();
    content.reserve(total);
    // Elements are copied unchanged, so each must already carry its own tag and length. An empty
    // list gives 30 00.
    for (const Bytes& element : elements) content.insert(content.end(), element.begin(), element.end());
    return tagged(0x30, content);
}

}  // namespace tinkerdesk
