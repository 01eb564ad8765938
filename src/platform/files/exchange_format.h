// Where things lie in an exchange table (.DBF) and in its memo file (.FPT). Numbers in the table are
// little-endian, and those in the memo file big-endian.
#pragma once

#include <QtGlobal>

namespace semox::exchange {

// The table begins with this header, a descriptor for each field, an end mark and an unused link.
namespace header {
constexpr int size = 32;
constexpr int type = 0;
constexpr int changed = 1;       // year, month, day
constexpr int recordCount = 4;   // 4 bytes
constexpr int firstRecord = 8;   // 2 bytes
constexpr int recordLength = 10; // 2 bytes
constexpr int flags = 28;
constexpr int codePage = 29;
constexpr int linkSize = 263;
} // namespace header

namespace descriptor {
constexpr int size = 32;
constexpr int longestName = 10;
constexpr int type = 11;
constexpr int offset = 12; // 4 bytes: of the field in its record
constexpr int width = 16;
constexpr int decimals = 17;
} // namespace descriptor

constexpr quint8 tableType = 0x30;
constexpr quint8 hasMemoFile = 0x02;
constexpr quint8 codePage950 = 0x78;
constexpr char endOfDescriptors = 0x0d;
constexpr char endOfFile = 0x1a;
// A record's first byte.
constexpr char liveMark = ' ';
constexpr char deletedMark = '*';

// A memo field holds the number of a block, or 0. There an entry begins: its kind, its length, its bytes.
namespace memo {
constexpr int headerSize = 512;
constexpr int nextFreeBlock = 0; // 4 bytes
constexpr int blockSize = 6;     // 2 bytes
constexpr int entryLength = 4;   // 4 bytes
constexpr int entryHeaderSize = 8;
constexpr quint32 textKind = 1;
constexpr quint32 objectKind = 2;
} // namespace memo

} // namespace semox::exchange
