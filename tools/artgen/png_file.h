#pragma once
// PNG files of 8-bit RGBA, as icon files hold their 256 px image, and the zlib stream they are made of.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvo {

uint32_t Crc32(const uint8_t* data, size_t size);
uint32_t Adler32(const uint8_t* data, size_t size);

// A zlib stream of one deflate block with its own Huffman codes.
std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& data);

// rgba holds width x height pixels top row first, four bytes each, not premultiplied.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace corvo
