#include "tests/support/recorders.h"

#include "app/startup.h"
#include "ui/form2.h"
#include "ui/controls.h"
#include "ui/design.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

using testsupport::AppFixture;

namespace {

bool hasArabicLetter(const QString &text)
{
    for (QChar ch : text)
        if (ch.script() == QChar::Script_Arabic)
            return true;
    return false;
}

// A desktop theme's style: icons on dialog buttons.
class ButtonsWithIconsStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

// The application as the program prepares it (the test runner prepares it
// the same way before any test runs).
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void qt_own_texts_are_arabic()
    {
        QVERIFY2(hasArabicLetter(QCoreApplication::translate("QLineEdit", "&Undo")),
                 "Qt's Arabic translations are not loaded");
        QLineEdit field;
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                QVERIFY2(hasArabicLetter(action->text()), qPrintable(action->text()));
        }
    }

    // Qt formats dates in Arabic; the program's own figures keep their ASCII
    // digits and point.
    void formatting_is_arabic_and_figures_stay_ascii()
    {
        QCOMPARE(QLocale().language(), QLocale::Arabic);
        AppFixture app;
        app.start();
        ui::Form2 &form = app.navigator.form2();
        testsupport::pickFromList(form.Com1, 1);
        const char *rows[][2] = {{"3", "96"}, {"4", "78"}};
        for (int n = 1; n <= 2; ++n) {
            form.row(n).hours->setText(QLatin1String(rows[n - 1][0]));
            form.row(n).mark->setText(QLatin1String(rows[n - 1][1]));
        }
        testsupport::click(form.Command1);
        testsupport::click(form.CO4);
        QCOMPARE(form.row(2).weight->text(), QStringLiteral("3.5"));
        QCOMPARE(form.Frame1->tpp->text(), QStringLiteral("29"));
        QCOMPARE(form.tsy->text(), QStringLiteral("4.14"));
        QCOMPARE(form.LN->text(), QStringLiteral("2"));
    }

    // The program's own start builds the table's hidden cells right after
    // the semester window's first frame: none before it; after it all of
    // them, in the tab order and with the Enter keys of a window that built
    // them at once.
    void hidden_cells_come_right_after_the_first_frame()
    {
        const auto tabChain = [](QWidget *start) {
            QStringList names;
            QWidget *w = start;
            do {
                names << w->objectName();
                w = w->nextInFocusChain();
            } while (w != start);
            return names;
        };
        QStringList atOnce;
        qsizetype fieldsAtOnce = 0;
        {
            AppFixture app;
            app.start();
            atOnce = tabChain(app.navigator.form2().Com1);
            fieldsAtOnce = app.navigator.form2().findChildren<QLineEdit *>().size();
        }
        ui::FormWindow::setBuildHiddenControlsLate(true);
        AppFixture app;
        ui::Form2 &form = app.navigator.form2();
        ui::FormWindow::setBuildHiddenControlsLate(false);
        QVERIFY(!form.findChild<QLineEdit *>(QStringLiteral("Ta1")));
        app.start();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.findChildren<QLineEdit *>().size(), fieldsAtOnce);
        QCOMPARE(tabChain(form.Com1), atOnce);
        testsupport::pickFromList(form.Com1, 1);
        QCOMPARE(form.focusWidget(), form.row(1).course);
        testsupport::pressEnter(form.row(1).course);
        QCOMPARE(form.focusWidget(), form.row(1).hours);
    }

    void menus_and_message_boxes_use_the_windows_face()
    {
        const QString face = ui::arabicFont(9).family();
        QMenu menu;
        QCOMPARE(menu.font().family(), face);
        QMessageBox box;
        QCOMPARE(box.font().family(), face);
    }

    // Also over a style that asks for icons, as desktop themes do.
    void dialog_buttons_carry_no_icon()
    {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No);
        for (QAbstractButton *button : box.buttons())
            QVERIFY2(button->icon().isNull(), qPrintable(button->text()));

        QStyle *withIcons = new ButtonsWithIconsStyle;
        QCOMPARE(withIcons->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), 1);
        const std::unique_ptr<QStyle> program(app::makeProgramStyle(withIcons));
        QCOMPARE(program->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), 0);
    }

    // Qt's Arabic texts mark shortcut letters ("&احفظ"): the caption is
    // drawn as one joined word, exactly as without the mark.
    void shortcut_letters_leave_arabic_words_joined()
    {
        QWidget window;
        auto *marked = new QPushButton(QStringLiteral("اح&فظ"), &window);
        marked->resize(80, 26);
        marked->setFocusPolicy(Qt::NoFocus);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage drawn = marked->grab().toImage();
        marked->setText(QStringLiteral("احفظ"));
        const QImage unmarked = marked->grab().toImage();
        QCOMPARE(drawn, unmarked);
    }

    // The file dialog's dates and sizes in the Arabic locale, whatever the
    // system's.
    void file_dialog_details_are_arabic()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile file(folder.filePath(QStringLiteral("result.pdf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("12345");
        file.close();
        QFileDialog dialog(nullptr, QString(), folder.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(view);
        QAbstractItemModel *model = view->model();
        QTRY_COMPARE(model->rowCount(view->rootIndex()), 1);
        const QModelIndex name = model->index(0, 0, view->rootIndex());
        QCOMPARE(name.data().toString(), QStringLiteral("result.pdf"));
        const QString date = name.siblingAtColumn(3).data().toString();
        QCOMPARE(date,
                 QLocale(QLocale::Arabic)
                     .toString(QFileInfo(file).lastModified(), QLocale::ShortFormat));
        QCOMPARE(name.siblingAtColumn(1).data().toString(),
                 QLocale(QLocale::Arabic).formattedDataSize(5));
        dialog.reject();
    }

    // A label, or the closed "look in" chooser of the file dialog, draws
    // its text through the style into a right-to-left window: "A+" must not
    // come out "+A", nor "/home" as "home/".
    void latin_texts_keep_their_order_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::newRow("grade symbol") << QStringLiteral("A+");
        QTest::newRow("folder path") << QStringLiteral("/home/user");
        QTest::newRow("web address") << QStringLiteral("www.university.example/");
        QTest::newRow("negative figure") << QStringLiteral("-14.33");
        QTest::newRow("codes in brackets") << QStringLiteral("( DN : AF : F )");
        QTest::newRow("path with Arabic folders")
            << QStringLiteral("/home/طالب/مجلد النتائج/نتيجة 2027.pdf");
        // clang-format on
    }

    void latin_texts_keep_their_order()
    {
        QFETCH(QString, text);
        const QPalette palette;
        auto drawn = [&](bool throughStyle) {
            QImage image(200, 30, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setLayoutDirection(Qt::RightToLeft);
            painter.setFont(ui::arabicFont(12));
            painter.setPen(palette.color(QPalette::WindowText));
            if (throughStyle)
                QApplication::style()->drawItemText(&painter, image.rect(), Qt::AlignCenter,
                                                    palette, true, text, QPalette::WindowText);
            else
                painter.drawText(image.rect(), Qt::AlignCenter | Qt::TextForceLeftToRight, text);
            return image;
        };
        QVERIFY(drawn(true) == drawn(false));
    }

    // Where there is no standard error (Windows), a shipped face that failed
    // to load, or a face missing anyway, is told in one Arabic message that
    // names it; with every face loaded there is none.
    void missing_faces_are_told_in_one_arabic_message_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("failedFiles");
        QTest::addColumn<bool>("firstFaceInstalled");
        QTest::newRow("all loaded") << QStringList() << true;
        QTest::newRow("a damaged file") << QStringList {QStringLiteral("NotoSansArabicUI-Bold.ttf")}
                                        << true;
        QTest::newRow("a face missing") << QStringList() << false;
        QTest::newRow("both") << QStringList {QStringLiteral("NotoSansArabicUI-Regular.ttf")}
                              << false;
        // clang-format on
    }

    void missing_faces_are_told_in_one_arabic_message()
    {
        QFETCH(QStringList, failedFiles);
        QFETCH(bool, firstFaceInstalled);
        const QString first = ui::programFaces().front().family;
        const QString message = app::missingFacesMessage(failedFiles, [&](const QString &family) {
            return firstFaceInstalled || family != first;
        });
        if (failedFiles.isEmpty() && firstFaceInstalled) {
            QVERIFY(message.isEmpty());
            return;
        }
        QVERIFY(hasArabicLetter(message));
        for (const QString &file : failedFiles)
            QVERIFY2(message.contains(file), qPrintable(message));
        QCOMPARE(message.contains(first), !firstFaceInstalled);
        QVERIFY(!message.contains(QStringLiteral("apt")));
    }

    // A shipped folder under an Arabic account name, on a Windows whose code
    // page for non-Unicode programs has no Arabic letters: its faces load,
    // and a damaged one is named.
    void faces_load_from_a_folder_of_any_letters()
    {
        const QDir shipped(qEnvironmentVariable(
            "QT_QPA_FONTDIR", QStringLiteral("/usr/share/fonts/truetype/dejavu")));
        const QString face = QStringLiteral("DejaVuSans.ttf");
        QVERIFY2(shipped.exists(face), qPrintable(shipped.filePath(face)));
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        const QString folder = temporary.filePath(QStringLiteral("طالب علي Łódź/fonts"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(shipped.filePath(face), folder + QLatin1Char('/') + face));
        QFile damaged(folder + QStringLiteral("/Damaged.ttf"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a face");
        damaged.close();
        QCOMPARE(app::addFontFiles(folder), QStringList {QStringLiteral("Damaged.ttf")});
    }

    void this_start_loaded_every_face()
    {
        // The test's own fonts: the system's on Linux, the build's folder
        // under Wine.
        QCOMPARE(app::missingFacesMessage(), QString());
    }
};

GPA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
