/*
 * Holds two constant lists of the same fifteen symbols, one with the texts of each symbol and one
 * with the chooser's order, and looks entries up by symbol. The lists are joined by the symbol's
 * text, not by position.
 */
#include "core/reference.h"

namespace gpa {

namespace {

// The reference window's own wording: it differs on purpose from the
// remarks that grade evaluation writes, and the weights are display texts.
constexpr std::array<SymbolEntry, 15> kSymbolReference {{
    {"A+", "5", "ممتاز مرتفع", "يكون هذا الرمز يساوي 95 او اكثر او يساوي100درجة "},
    {"A", "4.75", "ممتاز", "يكون هذا الرمز اقل من 95 او يساوي 90درجة"},
    {"B+", "4.50", "جيد جداً مرتفع", "اقل من 90 او يساوي 85درجة"},
    {"B", "4", "جيد جيداً", "اقل من 85 او يساوي 80درجة"},
    {"C+", "3.50", "جيد مرتفع", "اقل من 80 او يساوي 75درجة"},
    {"C", "3", "جيد", "اقل من 75 او يساوي 70درجة"},
    {"D+", "2.50", "مقبول مرتفع", "اقل 70 او يساوي 65درجة"},
    {"D", "2", "مقبول", "اقل من 65 او يساوي 60درجة"},
    {"F", "1", "رااسب", "اقل من الحد الادنى من درجة النجاح بمعنى اقل من 60درجة"},
    {"DN", "1", "محروم", "تعطى فقط لطالب الانتظام الذي يتغيب  25% من المحاضرات المقررة للمادة."},
    {"AF", "1", "راسب غائب",
     "تعطى لطالب الانتظام الذي لم يحضر اي محاضرة من محاضرات المادة المقررة."},
    {"IP", "0", "مستمر", "يستخدم هذا الرمز للمواد ذات الصفة البحثية ومدتها فصلين دراسيين."},
    {"IC", "0", "غير مكتمل",
     "تعطى بناء على توصية من مدرس المادة وموافقة مجلس القسم العلمي,ومدتها فصل دراسي واحد."},
    {"W", "0", "منسحب بعذر", "الانسحاب من المادة بعذر"},
    {"Y", "0", "نتيجة معلقة",
     "تعطى لتعليق نتيجة الطالب وعلى الطالب مراجعة الشؤون التعليمية/شؤون الانتساب"},
}};

// A position here is no index into kSymbolReference: "DN" is first here but tenth there. Each text
// must match a table symbol exactly, or FindSymbol returns nullptr for it.
constexpr std::array<std::string_view, 15> kChooserOrder {{
    "DN",
    "IC",
    "W",
    "IP",
    "AF",
    "Y",
    "F",
    "A+",
    "A",
    "B+",
    "B",
    "C+",
    "C",
    "D+",
    "D",
}};

} // namespace

const std::array<SymbolEntry, 15> &SymbolReference()
{
    return kSymbolReference;
}

const std::array<std::string_view, 15> &SymbolChooserOrder()
{
    return kChooserOrder;
}

// The match is case-sensitive and trims nothing, so "a+" or "A " finds no entry. The pointer
// refers into the constant table: it stays valid while the program runs, and the caller must not
// delete it.
const SymbolEntry *FindSymbol(std::string_view text)
{
    for (const SymbolEntry &entry : kSymbolReference) {
        if (entry.symbol == text)
            return &entry;
    }
    return nullptr;
}

} // namespace gpa
