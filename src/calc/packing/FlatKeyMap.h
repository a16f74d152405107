#pragma once
// A map from 64-bit keys to values that are only ever added, open addressing in one array: a search that
// looks pieces up millions of times spends far less there than in std::unordered_map. Values live in a
// vector, so a reference to one holds only until the next insertion.
#include <cstdint>
#include <vector>

namespace rz {

template <typename Value>
class FlatKeyMap {
public:
    FlatKeyMap() : slots_(1024, kEmpty) {}

    std::size_t size() const { return values_.size(); }

    Value* Find(std::uint64_t key) {
        const std::int32_t i = slots_[Probe(key)];
        return i == kEmpty ? nullptr : &values_[static_cast<std::size_t>(i)];
    }
    const Value* Find(std::uint64_t key) const { return const_cast<FlatKeyMap*>(this)->Find(key); }

    // The key must be absent.
    Value& Insert(std::uint64_t key, const Value& value) {
        if ((values_.size() + 1) * 2 > slots_.size()) Grow();
        slots_[Probe(key)] = static_cast<std::int32_t>(values_.size());
        keys_.push_back(key);
        values_.push_back(value);
        return values_.back();
    }

private:
    static constexpr std::int32_t kEmpty = -1;

    // The slot holding the key, or the empty slot where it would go.
    std::size_t Probe(std::uint64_t key) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t s = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
        while (slots_[s] != kEmpty && keys_[static_cast<std::size_t>(slots_[s])] != key) s = (s + 1) & mask;
        return s;
    }

    void Grow() {
        slots_.assign(slots_.size() * 2, kEmpty);
        for (std::size_t i = 0; i < keys_.size(); ++i) slots_[Probe(keys_[i])] = static_cast<std::int32_t>(i);
    }

    std::vector<std::int32_t> slots_;
    std::vector<std::uint64_t> keys_;
    std::vector<Value> values_;
};

}  // namespace rz
