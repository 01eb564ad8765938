/*
 * Puts message boxes, guarded commands, status notices, the progress notice and the text editor
 * through their paces around one visible, focused line edit. A box keeps its caller waiting in a
 * modal loop, so a test first queues its keys with answerWith and then makes the call that opens
 * the box. The queued step notes the title and text in said, which the test reads once the call
 * has returned. Keys that reach the line edit show up in its text, which tells whether a notice
 * let them through.
 */
#include "platform/files/atomic_file.h"
#include "platform/store/document.h"
#include "runtime/ui/messages.h"
#include "runtime/ui/progress.h"
#include "runtime/ui/site_program.h"
#include "runtime/ui/text_editor.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace semox {
namespace {

struct Windows : testing::Test {
    Windows()
    {
        field.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&field));
    }

    // Notes what the next box says and presses those keys in it.
    void answerWith(std::vector<Qt::Key> keys)
    {
        // The zero timer fires once events are processed again, which is inside the modal loop of
        // the box that opens next. So this must be called before the box opens, and once for each
        // box.
        QTimer::singleShot(0, &field, [this, keys] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            said = box->windowTitle() + ":" + box->text();
            // An earlier key may have closed the box, and the rest are then dropped. With Escape
            // and Return, "X" is cancelled by Escape and never gets the Return, while "y" stays
            // open and takes it as Yes.
            for (Qt::Key key : keys)
                if (box->isVisible())
                    QTest::keyClick(box, key);
        });
    }

    QLineEdit field;
    QString said;
};

TEST_F(Windows, EnterTakesTheFirstButtonAndEscapeOnlyCancels)
{
    using enum Answer;
    const std::tuple<QString, Answer, Answer> cases[] = {
        {"S", Ok, Ok},      {"w", Ok, Ok},        {"X", Ok, Cancel},   {"y", Yes, Yes},
        {"Z", Yes, Cancel}, {"R", Retry, Cancel}, {"I", Abort, Abort},
    };
    for (const auto& [letter, onEnter, onEscapeThenEnter] : cases) {
        SCOPED_TRACE(letter.toStdString());
        answerWith({Qt::Key_Return});
        // The space after the letter and the one at the end are trimmed, and the tag is shown as
        // plain characters, not taken as markup.
        EXPECT_EQ(msgbox(letter + " <b>是否繼續 "), onEnter);
        EXPECT_TRUE(said.endsWith("視窗:<b>是否繼續"));
        answerWith({Qt::Key_Escape, Qt::Key_Return});
        EXPECT_EQ(msgbox(letter), onEscapeThenEnter);
    }
    // No answer is queued here, so a box would wait for ever; "Q" has to return None without
    // opening one.
    EXPECT_EQ(msgbox("Q什麼都不顯示"), None);
    answerWith({Qt::Key_Return});
    // Return presses the default button, which here is the refusal.
    EXPECT_FALSE(askDefaultNo("是否確定刪除?"));
}

TEST_F(Windows, FailuresBecomeMessages)
{
    // Each key is the title and text expected for the exception thrown beside it. The leading "S"
    // of the refusal picks the kind of box and is not shown.
    const std::map<QString, std::function<void()>> cases{
        {"訊息視窗:不可空白", [] { throw Refusal("S 不可空白"); }},
        {"訊息視窗:此編號已存在檔內", [] { throw KeyTaken(); }},
        {"警示視窗:磁碟已滿", [] { throw Failure("磁碟已滿"); }},
    };
    for (const auto& [message, command] : cases) {
        answerWith({Qt::Key_Return});
        EXPECT_FALSE(guarded(command));
        EXPECT_EQ(said, message);
    }
}

TEST_F(Windows, OnlyAWaitingStatusLineTakesAKey)
{
    // A "C" notice does not wait: msgbox returns while it is still visible, and the next key both
    // takes it down and reaches the field.
    msgbox("C整理中");
    EXPECT_TRUE(field.findChild<QWidget*>("statusNotice")->isVisible());
    QTest::keyClick(&field, 'a');
    EXPECT_FALSE(field.findChild<QWidget*>("statusNotice")->isVisible());

    // A "D" notice returns only after a key, so the key is queued first. It is used up by the
    // notice, which is why the field still holds just "a".
    QTimer::singleShot(0, &field, [&] { QTest::keyClick(&field, 'b'); });
    msgbox("D請按任意鍵");
    EXPECT_EQ(field.text(), "a");
    EXPECT_TRUE(field.hasFocus());
}

TEST_F(Windows, ProgressTakesNoInputButItsStop)
{
    Progress progress("整理中", Progress::Stop::Offered);
    EXPECT_TRUE(progress.step(1, 3));
    EXPECT_FALSE(field.findChild<QWidget*>("progress"));

    // The first step came too early to show anything. After 450 ms the second step handles the
    // queued events: the letter and the close are swallowed, and Escape makes it return false.
    QTest::qSleep(450);
    QTimer::singleShot(0, &field, [&] {
        QTest::keyClick(&field, 'a');
        field.close();
        QTest::keyClick(&field, Qt::Key_Escape);
    });
    EXPECT_FALSE(progress.step(2, 3));
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(field.isVisible());
}

TEST_F(Windows, TheEditorAsksBeforeChangesAreLostAndCompilingNamesTheLine)
{
    QTemporaryDir folder;
    // The folder prg does not exist yet, so it has to be made by the time the file is saved.
    const QString path = folder.filePath("prg/a.js");
    TextEditor editor(path);
    editor.show();
    editor.findChild<QPlainTextEdit*>()->insertPlainText("// 註解\nif (");

    // Escape at the question keeps the editor open and writes nothing; Return, further down, saves
    // and closes.
    answerWith({Qt::Key_Escape});
    editor.close();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_FALSE(QFile::exists(path));

    answerWith({Qt::Key_Return});
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(readFile(path), "// 註解\nif (");

    answerWith({Qt::Key_Return});
    EXPECT_FALSE(compileProgram(path));
    EXPECT_TRUE(said.contains("a.js 第 2 行"));
}

} // namespace
} // namespace semox
