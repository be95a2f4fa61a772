#pragma once

#include <QMainWindow>

namespace ui {

// Base of the five windows: right to left, fixed client area, close and
// minimise boxes but no maximise box, the shared icon.
class FormWindow : public QMainWindow
{
    Q_OBJECT
public:
    FormWindow(const char *name, const QString &caption, int clientWidthTwips,
               int clientHeightTwips, QWidget *parent = nullptr);

    QWidget *client() const { return m_client; }

private:
    QWidget *m_client = nullptr;
};

} // namespace ui
