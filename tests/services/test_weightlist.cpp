// Detail weights shown in a narrow read-only box break only after a ";".
#include "services/weightlist.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

TEST(WeightList, LinesBreakOnlyAfterAWeight)
{
    const QString weights = QStringLiteral("30;25.5;24.75;30;1234.5;30;30;30;30;30;22.25;30;30;30;30;30;30;30;");
    QPlainTextEdit box;
    box.setReadOnly(true);
    box.resize(110, 300);
    box.show();
    ShowWeightList(&box, weights);
    QApplication::processEvents();

    EXPECT_EQ(ShownWeightList(&box), weights);
    const QTextBlock block = box.document()->firstBlock();
    const QTextLayout *layout = block.layout();
    ASSERT_GT(layout->lineCount(), 2); // the list does wrap in so narrow a box
    QStringList shownLines;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        QString text = block.text().mid(line.textStart(), line.textLength());
        text.remove(QChar(0x200B));
        shownLines << text;
        EXPECT_TRUE(text.endsWith(QLatin1Char(';'))) << text.toStdString();
    }
    EXPECT_EQ(shownLines.join(QString()), weights);
}
