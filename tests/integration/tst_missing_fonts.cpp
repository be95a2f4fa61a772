// Without the program's fonts every letter and digit may be an empty box:
// the program says so on standard error at start-up, naming the missing
// faces and their packages.
#include "tests/support/recorders.h"

#include "app/startup.h"
#include "ui/design.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Installed: the program's faces whose positions are listed.
std::function<bool(const QString &)> installedAt(QList<int> positions)
{
    // The list is captured by value because the returned function outlives the parameter. A
    // position past the end of the faces matches nothing, and an empty list reports every family
    // as missing.
    return [positions](const QString &family) {
        const auto &faces = ui::programFaces();
        for (int at : positions)
            if (at < int(faces.size()) && faces[std::size_t(at)].family == family)
                return true;
        return false;
    };
}

} // namespace

class TestMissingFonts : public QObject
{
    Q_OBJECT

private slots:
    void report_names_each_missing_face_and_its_package_data()
    {
        // clang-format off
        QTest::addColumn<QList<int>>("installed");
        QTest::addColumn<bool>("drawable");
        // Positions 0 to size - 1, taken from the program's own list, so the rows below follow
        // when a face is added or removed.
        QList<int> all;
        for (int at = 0; at < int(ui::programFaces().size()); ++at)
            all.append(at);
        QTest::newRow("every face installed") << all << true;
        QTest::newRow("the first face missing, another font draws")
            << all.mid(1) << true;
        QTest::newRow("the last face missing, another font draws")
            << all.mid(0, all.size() - 1) << true;
        QTest::newRow("no face and no font at all") << QList<int>() << false;
        // clang-format on
    }

    void report_names_each_missing_face_and_its_package()
    {
        QFETCH(QList<int>, installed);
        QFETCH(bool, drawable);
        const QString report = app::missingFacesReport(installedAt(installed), drawable);

        const auto &faces = ui::programFaces();
        // With every face installed the report must be empty, so the checks below, which expect
        // text, are skipped.
        if (installed.size() == int(faces.size())) {
            QVERIFY(report.isEmpty());
            return;
        }
        for (int at = 0; at < int(faces.size()); ++at) {
            const ui::ProgramFace &face = faces[std::size_t(at)];
            const QString line = QStringLiteral("missing font \"%1\" (Debian package %2)")
                                     .arg(face.family, face.debianPackage);
            // Checks both directions: a face has its line exactly when its position is not in the
            // installed list. With all.mid(1), position 0 must be named and the others must not.
            QCOMPARE(report.contains(line), !installed.contains(at));
        }
        QCOMPARE(report.contains(QStringLiteral("empty box")), !drawable);
        QVERIFY(report.contains(QStringLiteral("apt install")));
        QVERIFY(report.endsWith(QLatin1Char('\n')));
    }

    void nothing_is_said_with_the_program_fonts_installed()
    {
        QCOMPARE(app::missingFacesReport(), QString());
    }

    void program_says_so_on_standard_error_without_any_font()
    {
        // fontconfig with no font folder at all.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile config(dir.filePath(QStringLiteral("fonts.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The configuration names no font folder, only a cache folder inside the temporary
        // directory, so fontconfig finds no fonts and leaves the user's cache alone.
        config.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                     "<fontconfig><cachedir>"
                     + dir.path().toUtf8() + "</cachedir></fontconfig>\n");
        // Closing flushes the buffered text; otherwise the child could read an empty or partial
        // file.
        config.close();

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        // waitForReadyRead() wakes only for the current read channel, which is standard output by
        // default.
        program.setReadChannel(QProcess::StandardError);
        program.start(QStringLiteral(GPA_PROGRAM_PATH), {});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));

        // The same function builds the expected text, here for no installed face and nothing
        // drawable, so the program's output must contain that whole report.
        const QByteArray expected = app::missingFacesReport(installedAt({}), false).toUtf8();
        QByteArray said;
        QDeadlineTimer deadline(30000);
        // Output may arrive in pieces, so it is gathered until the report is complete, 30 seconds
        // pass or the program ends. The 200 ms waits let these conditions be checked again.
        while (!said.contains(expected) && !deadline.hasExpired()
               && program.state() == QProcess::Running) {
            program.waitForReadyRead(200);
            said += program.readAllStandardError();
        }
        // Picks up what arrived after the loop's last read, such as the final words of a program
        // that ended by itself.
        said += program.readAllStandardError();
        program.kill();
        program.waitForFinished();
        QVERIFY2(said.contains(expected), said.constData());
    }
};

GPA_TEST_MAIN(TestMissingFonts)
#include "tst_missing_fonts.moc"
