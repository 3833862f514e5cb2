#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Vec2.h"

namespace sv {

class FieldVisitor;

// A record or component that exposes its settings by name. One Reflect function serves
// templates, level files, JSON design tables and save files alike.
template <class T>
concept Reflectable = requires(T& t, FieldVisitor& v) { t.Reflect(v); };

// Access to a list field without the visitor knowing its element type.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t size) = 0;
    virtual void VisitElement(std::size_t index, FieldVisitor& visitor) = 0;
};

// Visits the named fields of a record in declared order. Readers assign, writers read;
// the same Reflect body drives both.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, std::int64_t& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vec2& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    // A nested record: the body visits its fields.
    virtual void Object(std::string_view name, const std::function<void(FieldVisitor&)>& body) = 0;
    virtual void List(std::string_view name, ListAccess& list) = 0;
    // List elements are visited with an empty name.
    virtual bool IsReading() const = 0;

    template <Reflectable T>
    void Field(std::string_view name, T& record) {
        Object(name, [&record](FieldVisitor& v) { record.Reflect(v); });
    }

    template <class T>
    void Field(std::string_view name, std::vector<T>& items);
};

namespace detail {

template <class T>
class VectorAccess final : public ListAccess {
public:
    explicit VectorAccess(std::vector<T>& items) : items_(items) {}
    std::size_t Size() const override { return items_.size(); }
    void Resize(std::size_t size) override { items_.resize(size); }
    void VisitElement(std::size_t index, FieldVisitor& visitor) override {
        if constexpr (std::is_same_v<T, bool>) {
            bool value = items_[index];
            visitor.Field({}, value);
            items_[index] = value;
        } else {
            visitor.Field({}, items_[index]);
        }
    }

private:
    std::vector<T>& items_;
};

}  // namespace detail

template <class T>
void FieldVisitor::Field(std::string_view name, std::vector<T>& items) {
    detail::VectorAccess<T> access(items);
    List(name, access);
}

}  // namespace sv
