#pragma once

#include <functional>
#include <utility>
#include <vector>

// A window made when it is first used rather than at start-up, where making it would delay the
// main window's first picture. The window's parent owns it once made.
template <typename Window> class LazyWindow {
public:
    LazyWindow() = default;
    explicit LazyWindow(std::function<Window*()> make) : make_(std::move(make)) {}

    // The window, made now if this is its first use.
    Window* get() const {
        if (!window_) {
            window_ = make_();
            for (const auto& action : whenMade_)
                action(*window_);
            whenMade_.clear();
        }
        return window_;
    }
    Window& operator*() const { return *get(); }
    Window* operator->() const { return get(); }

    // Runs action on the window once it is made, at once if it already is.
    void whenMade(std::function<void(Window&)> action) {
        if (window_)
            action(*window_);
        else
            whenMade_.push_back(std::move(action));
    }

private:
    std::function<Window*()> make_;
    mutable Window* window_ = nullptr;
    mutable std::vector<std::function<void(Window&)>> whenMade_;
};
