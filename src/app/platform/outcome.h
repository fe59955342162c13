#pragma once
// What an asynchronous request ends with: its value, or the error that ended
// it. get() gives the value or throws that error, so a continuation handles
// failures with the same catch blocks a blocking call would have.
#include <exception>
#include <optional>
#include <utility>

namespace vantalo {

template <class T>
class Outcome {
public:
    Outcome(T value) : value_(std::move(value)) {}
    explicit Outcome(std::exception_ptr error) : error_(std::move(error)) {}

    // Runs f; what it throws becomes the error.
    template <class F>
    static Outcome From(F&& f) {
        try {
            return Outcome(f());
        } catch (...) {
            return Outcome(std::current_exception());
        }
    }

    bool ok() const { return !error_; }
    const T& get() const {
        if (error_) std::rethrow_exception(error_);
        return *value_;
    }
    const std::exception_ptr& error() const { return error_; }

    // The outcome of f applied to the value; an error passes through.
    template <class F>
    auto Then(F&& f) const -> Outcome<decltype(f(std::declval<const T&>()))> {
        using U = decltype(f(std::declval<const T&>()));
        if (error_) return Outcome<U>(error_);
        return Outcome<U>::From([&] { return f(*value_); });
    }

private:
    std::optional<T> value_;
    std::exception_ptr error_;
};

} // namespace vantalo
