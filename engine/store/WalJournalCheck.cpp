#include "engine/store/WalJournalCheck.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The journal's layout as SQLite documents it: a 32-byte header, then frames of a 24-byte
// header and one page each. Every number is big-endian; the checksums are sums of 32-bit
// words read in the byte order the magic number names.
constexpr std::uint32_t kMagicLittleEndian = 0x377f0682;
constexpr std::uint32_t kMagicBigEndian = 0x377f0683;
constexpr std::uint32_t kJournalVersion = 3007000;
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
// The index file starts with two copies of a 48-byte header in the host's byte order, then
// the checkpoint record whose first word is the number of frames already copied back.
constexpr std::size_t kIndexHeaderBytes = 48;
constexpr std::size_t kIndexBackfillOffset = 2 * kIndexHeaderBytes;

using Bytes = std::vector<unsigned char>;

std::optional<Bytes> ReadFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    return Bytes(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

std::uint32_t BigEndian(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
           static_cast<std::uint32_t>(at[2]) << 8 | static_cast<std::uint32_t>(at[3]);
}

std::uint32_t Native(const unsigned char* at) {
    std::uint32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

struct Checksum {
    std::uint32_t first = 0;
    std::uint32_t second = 0;

    bool operator==(const Checksum&) const = default;
};

// SQLite's journal checksum: over pairs of words, each sum feeding the other. `bigEndian`
// picks how the words are read; `native` reads them in the host's order (the index file).
Checksum Sum(const unsigned char* data, std::size_t size, Checksum start, bool bigEndian,
             bool native = false) {
    Checksum sum = start;
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const std::uint32_t a = native      ? Native(data + i)
                                : bigEndian ? BigEndian(data + i)
                                            : __builtin_bswap32(BigEndian(data + i));
        const std::uint32_t b = native      ? Native(data + i + 4)
                                : bigEndian ? BigEndian(data + i + 4)
                                            : __builtin_bswap32(BigEndian(data + i + 4));
        sum.first += a + sum.second;
        sum.second += b + sum.first;
    }
    return sum;
}

bool IsPageSize(std::uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// What a sound journal holds: its salts and the frames of its generation that replay.
struct Replay {
    std::array<std::uint32_t, 2> salts{};
    std::uint32_t frames = 0;  // frames up to and including the last commit that replays
    // It holds whole frames, yet not one of them replays (the first is another generation's
    // or fails its checksum).
    bool nothingReplays = false;
};

Result<Replay> ReadJournal(const fs::path& wal, const Bytes& bytes) {
    using R = Result<Replay>;
    const auto damaged = [&wal](std::string what) {
        return R::Fail(fmt::format("its journal {} is damaged ({})", wal.string(), what));
    };
    if (bytes.size() < kHeaderBytes) {
        return damaged(fmt::format("{} bytes, shorter than a journal header", bytes.size()));
    }
    const std::uint32_t magic = BigEndian(bytes.data());
    if (magic != kMagicLittleEndian && magic != kMagicBigEndian) {
        return damaged("its header does not begin like a SQLite journal");
    }
    const bool bigEndian = magic == kMagicBigEndian;
    const std::uint32_t pageSize = BigEndian(bytes.data() + 8);
    if (BigEndian(bytes.data() + 4) != kJournalVersion || !IsPageSize(pageSize)) {
        return damaged("its header names an unknown version or page size");
    }
    const Checksum header = Sum(bytes.data(), 24, {}, bigEndian);
    if (header != Checksum{BigEndian(bytes.data() + 24), BigEndian(bytes.data() + 28)}) {
        return damaged("its header fails its checksum, so none of its writes would be read");
    }
    Replay replay;
    replay.salts = {BigEndian(bytes.data() + 16), BigEndian(bytes.data() + 20)};
    const std::size_t frameBytes = kFrameHeaderBytes + pageSize;
    Checksum running = header;
    bool broken = false;
    std::uint32_t frame = 0;
    for (std::size_t at = kHeaderBytes; at + frameBytes <= bytes.size(); at += frameBytes) {
        ++frame;
        const unsigned char* head = bytes.data() + at;
        const bool current =
            BigEndian(head + 8) == replay.salts[0] && BigEndian(head + 12) == replay.salts[1];
        if (broken) {
            if (current) {
                return damaged(
                    fmt::format("frame {} fails its checksum; the writes after it "
                                "would be lost",
                                frame - 1));
            }
            continue;
        }
        if (!current) {
            replay.nothingReplays = frame == 1;
            break;  // an older generation's leftovers: the journal ends here
        }
        Checksum sum = Sum(head, 8, running, bigEndian);
        sum = Sum(head + kFrameHeaderBytes, pageSize, sum, bigEndian);
        if (sum != Checksum{BigEndian(head + 16), BigEndian(head + 20)} || BigEndian(head) == 0) {
            broken = true;
            replay.nothingReplays = frame == 1;
            continue;
        }
        running = sum;
        if (BigEndian(head + 4) != 0) {
            replay.frames = frame;  // a commit: everything so far replays
        }
    }
    // A damaged last frame is told apart from a killed game's unfinished write by the index
    // (see Check): only a commit the index knows of was lost.
    return R::Ok(replay);
}

// The frames a killed game's index says the journal held and had not yet copied back, with
// the salts of that generation; nothing when the index is absent or not sound.
struct IndexedFrames {
    std::array<std::uint32_t, 2> salts{};
    std::uint32_t frames = 0;
    std::uint32_t backfilled = 0;
};

std::optional<IndexedFrames> ReadIndex(const fs::path& shm) {
    const std::optional<Bytes> bytes = ReadFile(shm);
    if (!bytes || bytes->size() < kIndexBackfillOffset + 4) {
        return std::nullopt;
    }
    const unsigned char* first = bytes->data();
    const unsigned char* second = bytes->data() + kIndexHeaderBytes;
    // The two copies agree and the checksum holds only for an index a game finished writing.
    if (std::memcmp(first, second, kIndexHeaderBytes) != 0 || first[12] != 1 ||
        Native(first) != kJournalVersion) {
        return std::nullopt;
    }
    const Checksum sum = Sum(first, 40, {}, false, true);
    if (sum != Checksum{Native(first + 40), Native(first + 44)}) {
        return std::nullopt;
    }
    IndexedFrames indexed;
    indexed.frames = Native(first + 16);
    // The index keeps the salts as the journal's bytes, so they read as the journal does.
    indexed.salts = {BigEndian(first + 32), BigEndian(first + 36)};
    indexed.backfilled = Native(bytes->data() + kIndexBackfillOffset);
    return indexed;
}

}  // namespace

Status WalJournalCheck::Check(const fs::path& database) {
    fs::path wal = database;
    wal += "-wal";
    fs::path shm = database;
    shm += "-shm";
    std::error_code error;
    const bool hasJournal = fs::exists(wal, error);
    std::optional<Replay> replay;
    if (hasJournal) {
        const std::optional<Bytes> bytes = ReadFile(wal);
        if (!bytes) {
            return Failure(fmt::format("its journal {} cannot be read", wal.string()));
        }
        if (bytes->empty()) {
            replay.emplace();  // a journal emptied by a checkpoint
        } else {
            Result<Replay> read = ReadJournal(wal, *bytes);
            if (!read) {
                return Failure(read.Error());
            }
            replay = read.Value();
        }
    }
    const std::optional<IndexedFrames> indexed = ReadIndex(shm);
    const bool pending = !indexed || indexed->frames > indexed->backfilled;
    // A game killed while it began a new generation leaves such a journal too, but its index
    // then says every earlier write is in the database already.
    if (replay && replay->nothingReplays && pending) {
        return Failure(
            fmt::format("its journal {} is damaged (it holds frames, but not one of "
                        "them would be read)",
                        wal.string()));
    }
    if (!indexed || !pending) {
        return Success();
    }
    if (!hasJournal) {
        return Failure(
            fmt::format("its journal {} is missing, while its index {} says it held "
                        "{} frames of writes not yet copied into the database",
                        wal.string(), shm.string(), indexed->frames - indexed->backfilled));
    }
    if (replay->salts == indexed->salts && replay->frames < indexed->frames) {
        return Failure(
            fmt::format("its journal {} is damaged (it ends at frame {} while its "
                        "index {} says frame {} was written)",
                        wal.string(), replay->frames, shm.string(), indexed->frames));
    }
    return Success();
}

}  // namespace engine
