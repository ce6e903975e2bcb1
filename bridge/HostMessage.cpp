#include "bridge/HostMessage.h"

#include <rapidjson/allocators.h>
#include <rapidjson/internal/stack.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Names the parse stacks below; it allocates nothing itself.
class ReservedStackAllocator : public rapidjson::CrtAllocator {};

}  // namespace

namespace rapidjson {
namespace internal {

// The parse stacks of a host message. RapidJSON's own stack holds no memory until its
// first push, and that push computes an offset from its null pointer (undefined
// behaviour, which clang's sanitizer reports for every object or array). This one owns
// a block from the start, so every pointer it computes points into memory it holds.
// It offers what the reader and the document ask of a stack.
template <>
class Stack<ReservedStackAllocator> {
public:
    Stack(ReservedStackAllocator* allocator, std::size_t capacity) : allocator_(allocator) {
        grow(capacity > 0 ? capacity : kFirstBlock);
    }
    ~Stack() { std::free(begin_); }
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;

    void Swap(Stack& other) noexcept {
        std::swap(allocator_, other.allocator_);
        std::swap(begin_, other.begin_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }
    void Clear() { size_ = 0; }
    // Keeps the block: the next parse starts with it.
    void ShrinkToFit() {}

    template <typename T>
    T* Push(std::size_t count = 1) {
        const std::size_t bytes = sizeof(T) * count;
        if (capacity_ - size_ < bytes) grow(size_ + bytes);
        T* at = reinterpret_cast<T*>(begin_ + size_);
        size_ += bytes;
        return at;
    }
    // The popped bytes stay readable until the next push, as the reader expects.
    template <typename T>
    T* Pop(std::size_t count) {
        RAPIDJSON_ASSERT(size_ >= count * sizeof(T));
        size_ -= count * sizeof(T);
        return reinterpret_cast<T*>(begin_ + size_);
    }
    template <typename T>
    T* Top() {
        RAPIDJSON_ASSERT(size_ >= sizeof(T));
        return reinterpret_cast<T*>(begin_ + size_ - sizeof(T));
    }
    template <typename T>
    const T* Top() const {
        RAPIDJSON_ASSERT(size_ >= sizeof(T));
        return reinterpret_cast<const T*>(begin_ + size_ - sizeof(T));
    }

    bool HasAllocator() const { return allocator_ != nullptr; }
    ReservedStackAllocator& GetAllocator() { return allocator_ ? *allocator_ : own_; }
    bool Empty() const { return size_ == 0; }
    std::size_t GetSize() const { return size_; }
    std::size_t GetCapacity() const { return capacity_; }

private:
    static constexpr std::size_t kFirstBlock = 256;

    // At least doubles, so pushes cost amortised constant time.
    void grow(std::size_t needed) {
        std::size_t capacity = capacity_ > 0 ? capacity_ * 2 : needed;
        if (capacity < needed) capacity = needed;
        void* block = std::realloc(begin_, capacity);
        if (!block) throw std::bad_alloc();
        begin_ = static_cast<char*>(block);
        capacity_ = capacity;
    }

    ReservedStackAllocator* allocator_;
    ReservedStackAllocator own_;
    char* begin_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace internal
}  // namespace rapidjson

// After our version of the stack for this allocator, so that every use sees it.
#include <rapidjson/document.h>

namespace {

using Document =
    rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>, ReservedStackAllocator>;

}  // namespace

std::optional<std::string> HostMessage::command(std::string_view text) {
    if (text.size() > kMaxBytes) return std::nullopt;
    if (std::memchr(text.data(), '\0', text.size())) return std::nullopt;
    Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) return std::nullopt;
    const auto cmd = document.FindMember("cmd");
    if (cmd == document.MemberEnd() || !cmd->value.IsString()) return std::nullopt;
    return std::string(cmd->value.GetString(), cmd->value.GetStringLength());
}
