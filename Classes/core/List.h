/*
 * Keeps plain values in one heap block with a count of those in use. add appends and calls grow
 * when the block is full, while removeAt closes the gap and keeps the order.
 */
#pragma once

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

// The board's growable array. It grows by eight slots at a time and never shrinks, so a queue
// reused every turn settles at its working size; it never frees the elements it points to.
template <typename T>
class List {
    // removeAt shifts elements as raw bytes, which only such types allow.
    static_assert(std::is_trivially_copyable<T>::value, "List holds plain values and pointers");

  public:
    static constexpr int kGrowth = 8;

    explicit List(int initialCapacity = kGrowth)
        : capacity(initialCapacity > 0 ? initialCapacity : kGrowth), data(new T[capacity]()) {}
    ~List() { delete[] data; }

    // A copy would share the block, and both destructors would delete it.
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    // Taken by value, so adding one of the list's own elements still works when grow frees the old
    // block.
    void add(T element) {
        if (count == capacity) {
            grow();
        }
        data[count++] = element;
    }

    void removeAt(int index) {
        if (index < 0 || index >= count) {
            return;
        }
        // With five elements, removing index 1 moves three down by one.
        std::memmove(data + index, data + index + 1, sizeof(T) * (count - index - 1));
        --count;
    }

    int indexOf(T element) const {
        for (int i = 0; i < count; ++i) {
            if (data[i] == element) {
                return i;
            }
        }
        return -1;
    }

    bool contains(T element) const { return indexOf(element) >= 0; }
    void clear() { count = 0; }
    bool isEmpty() const { return count == 0; }

    T& operator[](int index) { return data[index]; }
    const T& operator[](int index) const { return data[index]; }
    T* begin() { return data; }
    T* end() { return data + count; }
    const T* begin() const { return data; }
    const T* end() const { return data + count; }

    // Declared before data, because the constructor sizes the block from it.
    int capacity;
    int count = 0;
    T* data;

  private:
    // Pointers, references and iterators into the old block are invalid afterwards.
    void grow() {
        int grown = capacity + kGrowth;
        T* larger = new T[grown]();
        std::copy(data, data + count, larger);
        delete[] data;
        data = larger;
        capacity = grown;
    }
};
