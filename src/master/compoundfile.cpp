#include "master/compoundfile.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Little-endian reads; the caller checks that the bytes are there.
uint32_t u16(const std::string &b, size_t at)
{
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

uint32_t u32(const std::string &b, size_t at)
{
    return u16(b, at) | u16(b, at + 2) << 16;
}

constexpr uint32_t kLastSector = 0xFFFFFFFA; // ids from here on mark ends, free and table sectors
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr size_t kHeaderSize = 512;
constexpr size_t kEntrySize = 128;
constexpr size_t kWholeChain = std::numeric_limits<size_t>::max();

// Follows the chain from `start` through `table`, each sector `unit` bytes
// of `source` at `base` + id * `unit`, until `length` bytes are read (or,
// with kWholeChain, to the chain's end). False when the chain visits a
// sector twice, leaves the table or the source, or ends before `length`.
bool ReadChain(const std::string &source, size_t base, size_t unit, const std::vector<uint32_t> &table, uint32_t start,
               size_t length, std::string &out)
{
    out.clear();
    std::vector<bool> seen(table.size(), false);
    uint32_t sector = start;
    while (out.size() < length) {
        if (sector == kEndOfChain && length == kWholeChain)
            return true;
        if (sector >= table.size() || seen[sector])
            return false;
        seen[sector] = true;
        const size_t at = base + static_cast<size_t>(sector) * unit;
        // The last sector of a file may stop short where its stream ends.
        const size_t wanted = length == kWholeChain ? unit : std::min(unit, length - out.size());
        if (at > source.size() || source.size() - at < wanted)
            return false;
        out.append(source, at, wanted);
        sector = table[sector];
    }
    return true;
}

// The ids of a table's sectors, each id one `u32` of `bytes`.
std::vector<uint32_t> Ids(const std::string &bytes)
{
    std::vector<uint32_t> ids;
    ids.reserve(bytes.size() / 4);
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4)
        ids.push_back(u32(bytes, at));
    return ids;
}

// Case-blind comparison of a directory entry's name with an ASCII name.
bool EntryNamed(const std::string &directory, size_t entry, const char *name)
{
    const size_t bytes = u16(directory, entry + 0x40);
    size_t length = 0;
    while (name[length])
        ++length;
    if (bytes != (length + 1) * 2)
        return false;
    const auto lower = [](uint32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    for (size_t i = 0; i < length; ++i)
        if (lower(u16(directory, entry + i * 2)) != lower(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// The directory entry of the workbook stream among the root storage's
// children (a tree through the entries' left and right siblings), or
// nothing. "Workbook" is taken before "Book".
std::optional<size_t> WorkbookEntry(const std::string &directory)
{
    const size_t entries = directory.size() / kEntrySize;
    if (entries == 0 || directory[0x42] != 5)
        return std::nullopt;
    std::vector<bool> seen(entries, false);
    std::vector<uint32_t> pending{u32(directory, 0x4C)};
    std::optional<size_t> book;
    while (!pending.empty()) {
        const uint32_t id = pending.back();
        pending.pop_back();
        if (id >= entries || seen[id])
            continue;
        seen[id] = true;
        const size_t at = static_cast<size_t>(id) * kEntrySize;
        if (directory[at + 0x42] == 2) {
            if (EntryNamed(directory, at, "Workbook"))
                return at;
            if (!book && EntryNamed(directory, at, "Book"))
                book = at;
        }
        pending.push_back(u32(directory, at + 0x44));
        pending.push_back(u32(directory, at + 0x48));
    }
    return book;
}

} // namespace

std::optional<std::string> WorkbookStream(std::string file)
{
    static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (file.size() < 8 || file.compare(0, 8, signature, 8) != 0)
        return file;
    if (file.size() < kHeaderSize)
        return std::nullopt;
    const uint32_t sectorShift = u16(file, 0x1E);
    const uint32_t miniShift = u16(file, 0x20);
    if (sectorShift < 7 || sectorShift > 16 || miniShift < 2 || miniShift >= sectorShift)
        return std::nullopt;
    const size_t sectorSize = size_t(1) << sectorShift;
    const size_t miniSize = size_t(1) << miniShift;
    if (file.size() <= sectorSize)
        return std::nullopt;
    // Sector ids count from the sector after the header's; a last sector
    // cut short still counts.
    const size_t sectors = (file.size() - sectorSize + sectorSize - 1) / sectorSize;
    const uint32_t fatSectors = u32(file, 0x2C);
    const uint32_t firstDirectory = u32(file, 0x30);
    const uint32_t miniCutoff = u32(file, 0x38);
    const uint32_t firstMiniFat = u32(file, 0x3C);
    const uint32_t firstDifat = u32(file, 0x44);

    // The allocation table's own sectors: up to 109 in the header, the rest
    // in the extension chain. The declared count only bounds them.
    std::vector<uint32_t> fatList;
    for (size_t i = 0; i < 109 && fatList.size() < fatSectors; ++i) {
        const uint32_t s = u32(file, 0x4C + i * 4);
        if (s >= kLastSector)
            break;
        fatList.push_back(s);
    }
    if (fatList.size() == 109 && fatList.size() < fatSectors && firstDifat < kLastSector) {
        std::vector<bool> seen(sectors, false);
        const size_t perSector = sectorSize / 4 - 1;
        for (uint32_t s = firstDifat; s < kLastSector && fatList.size() < fatSectors;) {
            if (s >= sectors || seen[s])
                return std::nullopt;
            seen[s] = true;
            const size_t at = (static_cast<size_t>(s) + 1) * sectorSize;
            if (file.size() - at < sectorSize)
                return std::nullopt;
            for (size_t i = 0; i < perSector && fatList.size() < fatSectors; ++i) {
                const uint32_t id = u32(file, at + i * 4);
                if (id < kLastSector)
                    fatList.push_back(id);
            }
            s = u32(file, at + perSector * 4);
        }
    }
    // Each table sector is a sector of the file, so the table never holds
    // more than the file's size.
    if (fatList.empty() || fatList.size() > sectors)
        return std::nullopt;
    std::vector<uint32_t> fat;
    fat.reserve(std::min(fatList.size() * (sectorSize / 4), sectors));
    for (const uint32_t s : fatList) {
        if (s >= sectors)
            return std::nullopt;
        const size_t at = (static_cast<size_t>(s) + 1) * sectorSize;
        if (file.size() - at < sectorSize)
            return std::nullopt;
        for (size_t i = 0; i < sectorSize / 4 && fat.size() < sectors; ++i)
            fat.push_back(u32(file, at + i * 4));
    }

    std::string directory;
    if (!ReadChain(file, sectorSize, sectorSize, fat, firstDirectory, kWholeChain, directory))
        return std::nullopt;
    const std::optional<size_t> entry = WorkbookEntry(directory);
    if (!entry)
        return std::nullopt;
    // A version 3 file keeps only the low half of a stream's size.
    const size_t size = u32(directory, *entry + 0x78);
    const uint32_t start = u32(directory, *entry + 0x74);
    if (size > file.size())
        return std::nullopt;
    std::string stream;
    if (size >= miniCutoff) {
        if (!ReadChain(file, sectorSize, sectorSize, fat, start, size, stream))
            return std::nullopt;
        return stream;
    }
    // A small stream lies in the mini stream (the root entry's chain), in
    // sectors of its own table.
    const size_t miniStreamSize = u32(directory, 0x78);
    std::string miniStream, miniFatBytes;
    if (miniStreamSize > file.size()
        || !ReadChain(file, sectorSize, sectorSize, fat, u32(directory, 0x74), miniStreamSize, miniStream)
        || !ReadChain(file, sectorSize, sectorSize, fat, firstMiniFat, kWholeChain, miniFatBytes))
        return std::nullopt;
    file = std::string(); // the whole file is no longer needed
    if (!ReadChain(miniStream, 0, miniSize, Ids(miniFatBytes), start, size, stream))
        return std::nullopt;
    return stream;
}
