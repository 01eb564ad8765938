#include "platform/values/row_memory.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#endif

namespace semox {

#ifdef _WIN32

namespace {

HANDLE rowHeap()
{
    // Never destroyed: rows held by objects of static duration may outlive any destructor of this file.
    static const HANDLE heap = [] {
        const HANDLE created = HeapCreate(0, 0, 0);
        return created ? created : GetProcessHeap();
    }();
    return heap;
}

} // namespace

void* allocateRowMemory(std::size_t bytes)
{
    if (void* block = HeapAlloc(rowHeap(), 0, bytes ? bytes : 1))
        return block;
    throw std::bad_alloc();
}

void freeRowMemory(void* block) noexcept
{
    if (block)
        HeapFree(rowHeap(), 0, block);
}

#else

void* allocateRowMemory(std::size_t bytes)
{
    return ::operator new(bytes);
}

void freeRowMemory(void* block) noexcept
{
    ::operator delete(block);
}

#endif

} // namespace semox
