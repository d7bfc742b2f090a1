#pragma once
// Errors are values: an operation either succeeds (with a value) or fails with one text that the
// caller shows the user.
#include <optional>
#include <string>
#include <utility>
#include <variant>

// Success, or one human-readable error text.
class [[nodiscard]] Status {
public:
    static Status success() { return Status(); }
    static Status failure(std::string text) { return Status(std::move(text)); }

    bool ok() const { return !error_; }
    const std::string& error() const { return *error_; }

private:
    Status() = default;
    explicit Status(std::string text) : error_(std::move(text)) {}
    std::optional<std::string> error_;
};

// What an action tells the user: a success text or a failure text, for the status line.
struct Outcome {
    bool ok = false;
    std::string text;
};

// A value, or one human-readable error text.
template <class T>
class [[nodiscard]] Result {
public:
    static Result success(T value) { return Result(std::in_place_index<0>, std::move(value)); }
    static Result failure(std::string text) { return Result(std::in_place_index<1>, std::move(text)); }

    bool ok() const { return data_.index() == 0; }
    const T& value() const { return std::get<0>(data_); }
    T& value() { return std::get<0>(data_); }
    const std::string& error() const { return std::get<1>(data_); }

private:
    template <size_t I, class U>
    Result(std::in_place_index_t<I> index, U&& u) : data_(index, std::forward<U>(u)) {}
    std::variant<T, std::string> data_;
};
