#pragma once

#include "app/Context.h"

#include <memory>

class TForm1;

// The program's nine windows, created once in their fixed order (the main window first, which
// runs its FormCreate before the second is made) and kept for the whole run.
class App {
public:
    explicit App(const Platform& platform);
    ~App();

    TForm1& mainWindow() { return *form1_; }
    Context& context() { return context_; }

private:
    Context context_;
    std::unique_ptr<TForm1> form1_;
};
