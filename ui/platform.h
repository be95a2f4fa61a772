#pragma once

#include <QString>

class QImage;
class QUrl;
class QWidget;

namespace ui {

enum class MessageIcon { NoIcon, Information, Error };

// The modal message box: right to left, right-aligned, one OK button.
// Its answer is never used.
class MessageService
{
public:
    virtual ~MessageService() = default;
    virtual void inform(QWidget *parent, const QString &text, const QString &title,
                        MessageIcon icon) = 0;
    // A yes/no question. Only the platform layer asks one (printing without
    // a printer); the windows' own messages all use inform().
    virtual bool confirm(QWidget *parent, const QString &text, const QString &title) = 0;
};

// Prints an image of a window's current contents on the default printer,
// and reports its own failures to the user.
class PrintService
{
public:
    virtual ~PrintService() = default;
    // page: an image of what the window showed, taken while only the
    // printable part was visible (its device pixel ratio gives its size on
    // screen); owner: the window, for any message.
    virtual void print(const QImage &page, QWidget *owner) = 0;
};

// Asks the desktop to open a web address with its default browser.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual void openUrl(QWidget *owner, const QUrl &url) = 0;
};

struct Platform
{
    MessageService &messages;
    PrintService &printer;
    UrlOpener &urls;
};

} // namespace ui
