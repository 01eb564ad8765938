// The help window. It may be opened with the name or the title of a topic.

#include "shell/rules/help.h"
#include "shell/rules/menu.h"
#include "shell/screens/screens.h"

#include <QTextBrowser>
#include <QTreeWidget>

namespace semox::shell {

namespace {

// Title and paragraphs are escaped, so a "<" in a topic shows as a character and not as markup.
// Each line of the text becomes a paragraph, and empty lines drop out.
QString asPage(const HelpTopic& topic)
{
    QString page =
        QString("<h2 style='color:%1'>%2</h2>").arg(look::accent.name(), topic.title.toHtmlEscaped());
    for (const QString& paragraph : topic.text.split('\n', Qt::SkipEmptyParts))
        page += "<p style='font-size:14px; line-height:125%'>" + paragraph.toHtmlEscaped() + "</p>";
    return page;
}

// The topics of menu functions stand under their pad.
QTreeWidgetItem* branchFor(const HelpTopic& topic, QTreeWidget& contents)
{
    const MenuFunction* function = menuFunctionOf(topic.name);
    if (!function)
        return contents.invisibleRootItem();
    // Pads count from 1 in the id and from 0 in the vector.
    const QString pad = menuPads()[function->id.pad - 1].prompt;
    // Without Qt::MatchRecursive only top-level items are searched. A pad's branch is made when
    // its first topic arrives, so pads without topics don't appear.
    const auto found = contents.findItems(pad, Qt::MatchExactly);
    return found.isEmpty() ? new QTreeWidgetItem(&contents, {pad}) : found.front();
}

QWidget* helpBrowser(Screen& screen)
{
    auto* contents = new QTreeWidget;
    contents->setHeaderHidden(true);
    contents->setFixedWidth(230);
    auto* page = new QTextBrowser;
    page->setMinimumSize(500, 440);
    page->document()->setDocumentMargin(look::wideGap);
    // A pad's branch has no page of its own, so choosing it shows the page of its first topic. The
    // connection must stand before the loop below, whose setCurrentItem() fills the page.
    QObject::connect(contents, &QTreeWidget::currentItemChanged, page, [page](QTreeWidgetItem* item) {
        if (item)
            page->setHtml((item->childCount() ? item->child(0) : item)->data(0, Qt::UserRole).toString());
    });

    const QString wanted = screen.opening().start.text();
    for (const HelpTopic& topic : helpTopics(session().installation())) {
        auto* item = new QTreeWidgetItem(branchFor(topic, *contents), {topic.title});
        item->setData(0, Qt::UserRole, asPage(topic));
        // The first topic is taken for a start, and a later one that matches by name or title
        // replaces it. The page must already be stored in the item, since the handler above reads
        // it during this call.
        if (!contents->currentItem() || sameName(topic.name, wanted) || topic.title == wanted)
            contents->setCurrentItem(item);
    }

    auto* browser = new QWidget;
    browser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* row = new QHBoxLayout(browser);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(contents);
    row->addWidget(page);
    return browser;
}

} // namespace

void registerHelp(Registry& screens)
{
    screens.add("helpvq", [] { return Dialog{.caption = "系統操作說明", .body = custom(helpBrowser)}; });
}

} // namespace semox::shell
