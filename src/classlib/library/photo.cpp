// getphoto: a photo that the record itself holds, in a picture column.

#include "classlib/library/placing.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/file_dialogs.h"
#include "platform/files/atomic_file.h"
#include "runtime/temporary.h"

#include <QScopeGuard>

namespace semox {
namespace {

// The field is set last, after the bytes have proved to be an image, so a file that cannot be read
// or decoded leaves the present photo as it was. Both cases give the same message.
void load(Screen& screen, const QString& field, const QString& path)
{
    const auto unfit = [&] { return Failure("不是可以顯示的圖形檔:" + QDir::toNativeSeparators(path)); };
    QByteArray bytes;
    try {
        bytes = readFile(path);
    } catch (const UnfitFile&) {
        throw unfit();
    }
    if (QImage::fromData(bytes).isNull())
        throw unfit();
    screen.set(field, Value(bytes));
}

void choose(Screen& screen, const QString& field)
{
    if (const auto path = chooseFileToOpen("請選一張圖形檔:", "BMP (*.bmp *.BMP)", "選擇"))
        load(screen, field, *path);
}

// Another program can only edit a file, so the photo is lent out as one.
void edit(Screen& screen, const QString& field)
{
    if (screen.value(field).isEmpty())
        throw Refusal("S尚無照片,請先新增");
    const QString name = tempfile(session());
    const QString path = name + ".bmp";
    // Set up before the file is written, so the temporary file is erased on every way out,
    // including a failed write and an answer of no. The question below keeps this function from
    // returning while the other program still needs the file.
    const auto erase = qScopeGuard([&] { erasetemp(session(), name); });
    replaceFile(path, screen.value(field).bytes());
    openInDesktop(path);
    if (ask("Y請在繪圖程式修改並存檔,是否取回修改後的照片"))
        load(screen, field, path);
}

} // namespace

Item getphoto(const Placing& placing)
{
    Screen& screen = placing.screen;
    const QString field = placing.get("pphofield", "gphoto").text();
    // Checked when the object is placed, so a wrong pphofield is reported at once and not at the
    // first click.
    if (screen.record().schema()[field].type != Field::Type::Picture)
        throw Failure(field + " 不是圖形欄位");
    // The three buttons share one signature and differ in the work they call. For an object named
    // photo1 the button edit is named "photo1.edit".
    const auto button = [&](const QString& name, const QString& caption,
                            void (*work)(Screen&, const QString&)) {
        return Command{.caption = caption,
                       .action = [=](Screen& screen) { work(screen, field); },
                       .onlyWhileEditing = true,
                       .name = placing.name + '.' + name};
    };
    return Row{
        placing.tile({96, 120},
                     [&screen, field] {
                         return Tile::Face{.picture = QImage::fromData(screen.value(field).bytes())};
                     }),
        Column{label("照片處理"), button("load", "新增", choose), button("edit", "修改", edit),
               button("zoom", "放大", [](Screen&, const QString&) {})},
    };
}

} // namespace semox
