#pragma once
// "在线技术支持": what the program is, its version and where the operator's
// guide lies. It links nowhere.
#include <QDialog>

class QLabel;
class QPushButton;

// The product's version (the project's version in CMakeLists.txt).
inline constexpr const char *kProductVersion = "0.1";

// The operator's guide in the help folder beside the program.
QString HelpFolder();
QString OperatorGuidePath();

class TFormzxbz : public QDialog {
    Q_OBJECT
public:
    explicit TFormzxbz(QWidget *parent = nullptr);

    QLabel *Label1; // product name
    QLabel *Label2; // version
    QLabel *Label3; // where the guide is, and what to do on trouble
    QPushButton *BitBtn1; // "返回"
};
