// Where the values of rows are kept. Lists read, copy and drop rows by the hundred thousand, each one
// block of a size between a few hundred bytes and a few kilobytes. Windows' heap under Wine looks for a
// free block of such a size by walking every smaller free block of its size band, of whatever the
// program freed before, texts and tables alike; kept in a heap of their own, rows find their room at once
// and free blocks next to each other merge again. Elsewhere rows take the common allocator.
#pragma once

#include <cstddef>
#include <new>

namespace semox {

void* allocateRowMemory(std::size_t bytes); // throws std::bad_alloc
void freeRowMemory(void* block) noexcept;

template <typename T>
struct RowAllocator {
    using value_type = T;

    RowAllocator() = default;
    template <typename U>
    RowAllocator(const RowAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(allocateRowMemory(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t) noexcept { freeRowMemory(block); }

    template <typename U>
    bool operator==(const RowAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace semox
