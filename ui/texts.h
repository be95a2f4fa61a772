#pragma once

#include <QString>

// The texts that several windows share; each window keeps its own texts at
// the top of its source.
namespace ui::texts {

// The title of every error message of the calculating windows.
inline const QString kErrorTitle = QStringLiteral("خطأ في التعامل مع البرنامج");
inline const QString kNoteTitle = QStringLiteral("ملاحظة");
// Shown on Enter in the field that asks for the earlier semesters' hours.
inline const QString kEarlierHoursNote = QStringLiteral(
    "في الخانة التالية عليك ادخال اجمالي الساعات المدروسة الراسب فيها والساعات التي اجتزتها");
// The drop-down menu of the working windows, and their button back to the
// main menu.
inline const QString kMainMenu = QStringLiteral("القائمة الرئيسية");
// Said to a screen reader after a window's clear button.
inline const QString kFieldsCleared = QStringLiteral("تم تصفير الحقول");
// A semester's points above the top weight (%1) times its hours, in the
// plan and in the cumulative GPA; said with the focus in that points field.
inline const QString kPointsAboveHoursMessage = QStringLiteral(
    "النقاط في هذه الخانة أكثر من %1 أضعاف ساعاتها، وهذا غير ممكن: هل كتبت الساعات مكان "
    "النقاط أو النقاط مكان الساعات؟");
// The title of every message about printing.
inline const QString kPrintTitle = QStringLiteral("طباعة النتيجة");

} // namespace ui::texts
