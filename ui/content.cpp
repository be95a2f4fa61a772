#include "ui/content.h"

#include <QStringView>

#include <initializer_list>

namespace ui::content {

namespace {

// The institution and the author. Adopting the program means editing
// these, the acknowledgement, the completion date and the dedication list.
constexpr QStringView kUniversity = u"جامعة المستقبل";
constexpr QStringView kCity = u"مدينة النور";
constexpr QStringView kFaculty = u"كلية العلوم التطبيقية";
constexpr QStringView kDepartment = u"قسم علوم الحاسب";
constexpr QStringView kAuthor = u"فريق تطوير حاسبة المعدل";
constexpr QStringView kEmail = u"gpa-team@university.example";
constexpr QStringView kProgramName = u"حاسبة المعدل";

// The thanks run over two lines, the faculty's name broken between them.
constexpr QStringView kAcknowledgementStart =
    u"نتقدم بالشكر الجزيل للأستاذ سالم الافتراضي من مكتب الشؤون الأكاديمية بكلية العلوم";
constexpr QStringView kAcknowledgementEnd =
    u"التطبيقية بجامعة المستقبل في مدينة النور على ما قدمه من معلومات عن نظام حساب المعدل.";

// Weekday, the Hijri (Umm al-Qura) date, then the same day in the
// Gregorian calendar, both year/month/day.
constexpr QStringView kCompletionDate = u"يوم الثلاثاء 1429/3/17هـ الموافق 2008/3/25مـ";

// Invented names: an honorific or academic title, then the person.
constexpr QStringView kDedicationList[] = {
    u"أ.د. عبدالرحمن الفلاني", u"أ.د. محمد النموذجي", u"د. خالد الافتراضي",  u"د. سارة المثالية",
    u"د. فهد التجريبي",        u"د. نورة الفلانية",   u"د. إبراهيم العلاني", u"د. منى النموذجية",
    u"أ. سالم الافتراضي",      u"أ. عبدالله المثالي", u"أ. فاطمة التجريبية", u"أ. يوسف الفرضي",
    u"أ. مريم العلانية",       u"م. عمر النموذجي",    u"م. هند الافتراضية",  u"م. ماجد المثالي",
    u"أ. علي التجريبي",        u"د. عائشة الفرضية",   u"أ. حسن الفلاني",     u"م. ريم العلانية",
    u"أ. ناصر الفرضي",
};

constexpr QStringView kCrLf = u"\r\n";

QString cat(std::initializer_list<QStringView> pieces)
{
    QString text;
    for (QStringView piece : pieces)
        text += piece;
    return text;
}

// One line of a message and the number of CR LF after it: 1 ends the line,
// 2 also leaves an empty line, 0 joins the next line onto this one.
struct Line
{
    QString text;
    int breaksAfter;
};

QString joined(std::initializer_list<Line> lines)
{
    QString text;
    for (const Line &line : lines) {
        text += line.text;
        for (int i = 0; i < line.breaksAfter; ++i)
            text += kCrLf;
    }
    return text;
}

} // namespace

QString aboutText()
{
    return joined({
        {cat({u"بسم الله الرحمن الرحيم"}), 2},
        {cat({kAcknowledgementStart}), 1},
        {cat({kAcknowledgementEnd}), 2},
        {cat({u"هذه هي النسخة الثانية من برنامج ", kProgramName}), 1},
        {cat({u"الفصلي والتراكمي وتوضيح رموز الدرجات الاكاديمية."}), 1},
        {cat({u"تم الانتهاء من برمجة هذا البرنامج :"}), 1},
        {cat({kCompletionDate}), 2},
        {cat({u"برمجة:"}), 1},
        {cat({kAuthor}), 1},
        {cat({kUniversity, u" - ", kCity}), 1},
        {cat({kFaculty}), 1},
        {cat({kDepartment}), 2},
        {cat({u"E-mail :  "}), 0},
        {cat({kEmail}), 2},
        {cat({u"الأصدار الثاني رقم 2.07"}), 1},
        {cat({u"والحمدلله والشكر لله على اتمامها"}), 2},
        {cat({u" البرنامج للجميع وقيمته دعوة بالهداية لك و للمبرمج"}), 1},
        {cat({u"اللهم اهدني واهد ", kAuthor, u" إلى ما تحب وترضى"}), 1},
        {cat({u"آمين"}), 1},
        {cat({u"جزاك وجزانا الله كل خير لطاعته وابتغاء مرضاته"}), 1},
    });
}

QString dedicationText()
{
    return joined({
        {cat({u"هذا المجهود الصغير والمتواضع هدية صغيرة ومتواضعه"}), 1},
        {cat({u"اهديها لكل شخص "}), 1},
        {cat({u"علمني الأخلاق والأمانة والاعتزاز بديني "}), 1},
        {cat({u"فضلاً اضغط على شعار ", kUniversity}), 1},
        {cat({u"حتى ترى اسماء هؤلاء الاشخاص المحترمين"}), 0},
    });
}

QString logoNotReachedText()
{
    return joined({
        {cat({u"وراء هذا الشعار يوجد اهداء لعدة اشخاص"}), 1},
        {cat({u"لن تظهر لك الاسماء حتى تضغط على زر "}), 0},
        {cat({u"(اهداء) في القائمة الرئيسية"}), 0},
    });
}

QString dedicationListText()
{
    QString text;
    for (QStringView person : kDedicationList)
        text += cat({person, kCrLf});
    return text;
}

QString authorEmail()
{
    return kEmail.toString();
}

} // namespace ui::content
