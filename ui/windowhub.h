#pragma once

class QWidget;

namespace ui {

class Form1;
class Form2;
class Form3;
class Form4;
class Form5;

// The one owner of the five windows. Asking for a window creates it on its
// first use (controls built, load handler run) and leaves it hidden; a
// window reaches another window's fields only through here.
class WindowHub
{
public:
    virtual ~WindowHub() = default;

    virtual Form1 &form1() = 0;
    virtual Form2 &form2() = 0;
    virtual Form3 &form3() = 0;
    virtual Form4 &form4() = 0;
    virtual Form5 &form5() = 0;

    // Makes the window visible (restored if minimised), raised and active.
    virtual void showForm(QWidget &form) = 0;
    virtual void hideForm(QWidget &form) = 0;
    // Ends the process at once: no window is asked, no handler runs.
    virtual void quit() = 0;
};

} // namespace ui
