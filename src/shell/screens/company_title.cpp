// The company's name and addresses, as screens and reports show them.

#include "shell/screens/screens.h"

namespace semox::shell {

namespace {

// Ties a field of the form to a member of Company. The constructor reads and save() writes through
// the same pointer to member, so the two can't drift apart.
struct Line {
    const char* caption;
    const char* name;
    QString Company::*text;
    int width;
};

// A further field needs only a row here and its member in Company. The empty caption lets the
// second line of the English address stand under the first.
constexpr Line lines[] = {
    {"公司名稱", "_xtitle", &Company::title, 60},   {"公司地址", "_xaddress", &Company::address, 70},
    {"英文名稱", "_xetitle", &Company::etitle, 70}, {"英文地址", "_xeaddress1", &Company::eaddress1, 70},
    {"", "_xeaddress2", &Company::eaddress2, 70},   {"公司電話", "_xtel", &Company::tel, 30},
    {"傳真", "_xfax", &Company::fax, 30},           {"電子信箱", "_xmail", &Company::mail, 70},
    {"公司網址 ", "_xip", &Company::web, 70},
};

class TitleWindow : public Screen {
public:
    explicit TitleWindow(const Opening& opening) : Screen({.caption = "公司抬頭設定", .modal = true}, opening)
    {
        std::vector<Item> fields;
        for (const Line& line : lines)
            fields.push_back(text(line.caption, line.name)
                                 .width(line.width)
                                 .initially(session().settings().company.*line.text));
        addBody(Form(fields));
        addFooter([this] { save(); });
        button("okbtn").setCaption("確  定");
        button("quitbtn").setCaption("放  棄");
    }

private:
    void save()
    {
        // Starts from a copy of all the settings, so whatever this window does not show is written
        // back unchanged.
        Settings settings = session().settings();
        for (const Line& line : lines)
            settings.company.*line.text = value(line.name).text();
        // If this throws, neither the message nor finish() is reached.
        session().saveSettings(settings);
        msgbox("S更新完成");
        finish();
    }
};

} // namespace

void registerCompanyTitle(Registry& screens)
{
    screens.add("settitle", [](const Opening& opening) { return std::make_unique<TitleWindow>(opening); });
}

} // namespace semox::shell
