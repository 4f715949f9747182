#pragma once
// Where the pixels of photo-sized bitmaps live. While memory is plentiful (room for the block and
// 1 GiB more beside the reserve), memory: the pixels cost what they cost anywhere, and nothing of
// them is written to the disk. As memory runs short, pages of a file of the program's own, which
// the system writes out to the disk and drops, and reads back when they are used again, instead
// of memory it could only keep (or end the program for). Blocks of memory whose pixels are
// complete move to the file, at the same address, when memory later has less room than the
// reserve (see complete).
//
// The file is in the user's cache folder ($XDG_CACHE_HOME/corvane, else ~/.cache/corvane), read
// when the store opens a file. The folder is made for this user alone, or taken only where it is
// a real folder (not a link) of this user's that no one else can write in; it is opened once and
// the file made in it through that. The file has no name, so it goes with the process however the
// process ends. Only file systems that keep a file's places on the disk get the file (ext2 to
// ext4, xfs, jfs, FAT, exFAT, minix, and btrfs with copy-on-write turned off for it while it is
// empty): there room had once is room for every later write of a page. Each block's room is had
// as the block is given out, reserved (fallocate) or, where the file system cannot, written: a
// disk that is full refuses then, never later while the pixels are written. The disk keeps the
// larger of a tenth of it and 2 GiB free for other programs; a disk smaller than that is not
// used. A block given back gives its whole place on the disk back; when every block has been given
// back the file goes, and the next block opens a new one.
//
// Where the cache folder cannot hold the file (it cannot be made, is not the user's own, lies in
// memory itself as a tmpfs does, is on a network or FUSE file system or one that writes every
// change to a new place), or its disk has no room left, blocks come from memory instead, as long
// as the system (and the control groups the program runs in) has room for them beside a reserve
// kept for the rest of the program. Otherwise there is no block: the caller reports that there is
// not enough memory.
//
// Safe to use from any thread.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <limits>

namespace corvane::pixelstore {

// A block of pixel memory: page aligned, at least the size asked for, its content undefined.
struct Block {
    unsigned char* start = nullptr;
    std::size_t length = 0;
    // Where the block lies in the store's file as it is given out; -1 for a block of memory
    // (which may move to the file later, see complete).
    std::int64_t offset = -1;
    explicit operator bool() const { return start != nullptr; }
};

// A block of at least bytes; an empty one when neither the disk nor memory has room for it.
Block take(std::size_t bytes);
// Gives a block back: its room on the disk is free again, and so is its memory (a block of memory
// may be kept whole a few seconds for the next block of about its size, while memory is
// plentiful).
void giveBack(const Block& block);

// The pixels of the block that holds pixels are complete, and are only read from now on (the
// caller sees to it that nothing writes them again). A block of the file: once memory runs short
// (less than 1 GiB of room beside the reserve), they start on their way to the disk now, so that
// memory can drop them at once. A block of memory may move to the file from now on: when memory
// has less room than the reserve (as a block is asked for, or another program takes memory
// meanwhile: the store looks every second while such blocks are held), the complete blocks of
// memory move to the file, the oldest first, until the reserve is there again, where the file
// can be had as for a new block of it. A block keeps its address as it moves, and its bytes; one
// the file cannot take stays in memory.
void complete(const void* pixels);
// Pixels about to be read: those the system has dropped start on their way back from the disk.
void startReadBack(const void* pixels);

// Work that has an order and runs on several threads at once (the photos of one selection,
// decoded side by side) takes its room in its order: each thread's next block waits for the
// thread's turn. So a disk, or memory, with room for a few photos gives it to the first few,
// whichever thread comes first.
class Turn {
public:
    virtual ~Turn() = default;
    // Returns once the thread's block may be taken.
    virtual void await() = 0;
    // The block has been taken (or had), and the turn goes on to the next.
    virtual void pass() = 0;
};
// The turn that the calling thread's next block waits for; null for none. It serves one block.
void setThreadTurn(Turn* turn);

// What the memory control groups from group up to top leave of memory: folders of a control
// group file system of version 1 or 2, each with its own cap, or none. For each cap, what the
// group uses less what it can give back (its pages of files) counts against it.
struct GroupRoom {
    std::int64_t room = std::numeric_limits<std::int64_t>::max(); // what may still be taken
    std::int64_t cap = std::numeric_limits<std::int64_t>::max();  // the smallest cap
};
GroupRoom controlGroupRoom(const QString& group, const QString& top, int version);

// For benchmarks: while bypassed, bitmaps take their pixels from the heap as plain images do,
// without the store and its room rule (what the store costs is measured against that).
void setBypassed(bool bypassed);
bool bypassed();

// What the store holds, for tests and benchmarks.
struct Usage {
    int fileBlocks = 0;         // blocks in the file (those moved there too)
    std::int64_t fileBytes = 0; // their bytes
    int memoryBlocks = 0;       // blocks of memory
    std::int64_t memoryBytes = 0;
    int movedBlocks = 0;         // blocks of memory moved to the file so far, all told
    std::int64_t movedBytes = 0; // their bytes
    QString folder;              // where the file is (empty while there is none)
};
Usage usage();

// How many more bytes of memory the program may take, as the system and the control groups of
// the process tell: what they have free or can reclaim, less the reserve. Negative when there is
// less than the reserve.
std::int64_t memoryRoom();
// What memoryRoom keeps back for the rest of the program (the page of a print job, the window):
// 256 MiB, or an eighth of the smallest memory the process may use, whichever is more.
std::int64_t memoryReserve();

// The folder the store's file goes in, as the environment says now.
QString cacheFolder();

} // namespace corvane::pixelstore
