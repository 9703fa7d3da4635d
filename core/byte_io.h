#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace coilix {

// Little-endian fields of the data files' fixed-size records.
class ByteWriter {
  public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value) { littleEndian(value, 2); }
    void u32(std::uint32_t value) { littleEndian(value, 4); }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void f64(double value) {
        std::uint64_t raw;
        std::memcpy(&raw, &value, sizeof raw);
        littleEndian(raw, 8);
    }
    // A short string: one length byte, then `capacity` bytes of which the first `length` count.
    void shortString(const std::string& value, std::size_t capacity) {
        const std::size_t length = value.size() < capacity ? value.size() : capacity;
        u8(static_cast<std::uint8_t>(length));
        bytes_.insert(bytes_.end(), value.begin(),
                      value.begin() + static_cast<std::ptrdiff_t>(length));
        zeros(capacity - length);
    }
    void zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }

    std::vector<std::uint8_t> take() { return std::move(bytes_); }

  private:
    void littleEndian(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    std::vector<std::uint8_t> bytes_;
};

// A table of records as a data file holds them: each encoded, one after another.
template <typename Records, typename Encode>
std::vector<std::uint8_t> encodeAll(const Records& records, Encode encode) {
    std::vector<std::uint8_t> bytes;
    for (const auto& record : records) {
        const std::vector<std::uint8_t> one = encode(record);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

// The whole records of `size` bytes at the start of a file, at most `limit` of them; a partial
// record at the end is left out.
inline std::vector<std::span<const std::uint8_t>> wholeRecords(std::span<const std::uint8_t> bytes,
                                                               std::size_t size,
                                                               std::size_t limit) {
    std::vector<std::span<const std::uint8_t>> records;
    for (std::size_t at = 0; records.size() < limit && bytes.size() - at >= size; at += size) {
        records.push_back(bytes.subspan(at, size));
    }
    return records;
}

// Reads fields from one record; the caller hands over exactly the record's bytes.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t u8() { return bytes_[at(1)]; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(littleEndian(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(littleEndian(4)); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    double f64() {
        const std::uint64_t raw = littleEndian(8);
        double value;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    std::span<const std::uint8_t> raw(std::size_t count) {
        return bytes_.subspan(at(count), count);
    }
    void skip(std::size_t count) { at(count); }
    // A length byte above the capacity (a damaged file) reads as the capacity.
    std::string shortString(std::size_t capacity) {
        std::size_t length = u8();
        const auto text = raw(capacity);
        if (length > capacity) length = capacity;
        return std::string(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    }

  private:
    std::size_t at(std::size_t count) {
        if (count > bytes_.size() - offset_) throw std::out_of_range("record too short");
        const std::size_t start = offset_;
        offset_ += count;
        return start;
    }
    std::uint64_t littleEndian(int count) {
        const std::size_t start = at(static_cast<std::size_t>(count));
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) value |= std::uint64_t{bytes_[start + i]} << (8 * i);
        return value;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace coilix
