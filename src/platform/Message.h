#pragma once
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sv {

class Component;

// A named message carries at most one argument of one of these kinds.
enum class ArgKind { None, Int, Float, Bool };

struct MessageArg {
    ArgKind kind = ArgKind::None;
    int intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false;

    static MessageArg None() { return {}; }
    static MessageArg Int(int v) { return {ArgKind::Int, v, 0.0f, false}; }
    static MessageArg Float(float v) { return {ArgKind::Float, 0, v, false}; }
    static MessageArg Bool(bool v) { return {ArgKind::Bool, 0, 0.0f, v}; }
};

const char* ArgKindName(ArgKind kind);

using MessageHandler = void (*)(Component&, const MessageArg&);

struct MessageEntry {
    std::string_view name;
    ArgKind kind = ArgKind::None;
    MessageHandler handler = nullptr;
};

// The closed set of names a component class answers. Built once per class from member
// function pointers, so a name can only ever reach an operation its class declared.
//
// A derived class extends its base's table instead of copying it: it names the base's table
// (`Base::Messages()`, called from its own Messages) and only what it adds or answers
// differently. An entry of the same name and argument kind replaces the base's in place, so the
// base's order is kept and a name is answered once.
class MessageTable {
public:
    MessageTable() = default;
    MessageTable(std::initializer_list<MessageEntry> entries) : entries_(entries) {}
    MessageTable(const MessageTable& base, std::initializer_list<MessageEntry> entries) : entries_(base.entries_) {
        for (const MessageEntry& e : entries) {
            MessageEntry* same = nullptr;
            for (MessageEntry& mine : entries_) {
                if (mine.kind == e.kind && mine.name == e.name) same = &mine;
            }
            if (same) *same = e;
            else entries_.push_back(e);
        }
    }

    const MessageEntry* Find(std::string_view name, ArgKind kind) const {
        for (const MessageEntry& e : entries_) {
            if (e.kind == kind && e.name == name) return &e;
        }
        return nullptr;
    }
    const std::vector<MessageEntry>& Entries() const { return entries_; }

private:
    std::vector<MessageEntry> entries_;
};

namespace detail {
template <class M>
struct MethodTraits;
template <class C>
struct MethodTraits<void (C::*)()> {
    using Class = C;
    static constexpr ArgKind kind = ArgKind::None;
};
template <class C>
struct MethodTraits<void (C::*)(int)> {
    using Class = C;
    static constexpr ArgKind kind = ArgKind::Int;
};
template <class C>
struct MethodTraits<void (C::*)(float)> {
    using Class = C;
    static constexpr ArgKind kind = ArgKind::Float;
};
template <class C>
struct MethodTraits<void (C::*)(bool)> {
    using Class = C;
    static constexpr ArgKind kind = ArgKind::Bool;
};
}  // namespace detail

// Answer<&Enemy::TakeDamage>("TakeDamage") makes the table entry for one operation.
template <auto Method>
MessageEntry Answer(std::string_view name) {
    using Traits = detail::MethodTraits<decltype(Method)>;
    using C = typename Traits::Class;
    MessageHandler handler = [](Component& target, const MessageArg& arg) {
        C& self = static_cast<C&>(target);
        if constexpr (Traits::kind == ArgKind::None) (self.*Method)();
        else if constexpr (Traits::kind == ArgKind::Int) (self.*Method)(arg.intValue);
        else if constexpr (Traits::kind == ArgKind::Float) (self.*Method)(arg.floatValue);
        else (self.*Method)(arg.boolValue);
    };
    return {name, Traits::kind, handler};
}

}  // namespace sv
