// The task-window kit: background, size and the hover look of captions.
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "support/WindowTest.h"
#include "ui/CaptionHover.h"
#include "ui/Pictures.h"
#include "ui/TaskWindow.h"
#include "ui/Widgets.h"

namespace fs = std::filesystem;

namespace {

// Captions are checked through the ButtonText role of the button's own palette; hasRed checks what
// is actually painted.
QColor colour(QAbstractButton* b) { return b->palette().color(QPalette::ButtonText); }

void enter(QWidget* w) {
  // The local, scene and global positions are all (5, 5), inside every button here; the event is
  // sent straight to the widget, so no real pointer has to move.
  QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(w, &event);
}

void leave(QWidget* w) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(w, &event);
}

void moveOver(QWidget* w, QPoint at) {
  // No mouse button is held, and the point is in the widget's own coordinates, mapped to global
  // for the event; the tests send it to the window, not to a caption.
  QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

// Whether some pixel of the image is clearly red.
bool hasRed(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      QColor c = image.pixelColor(x, y);
      // Only a strong red counts: (200, 40, 40) does, while black text and the light background
      // colour (0xee, 0xf3, 0xf9) do not.
      if (c.red() > 180 && c.green() < 80 && c.blue() < 80) return true;
    }
  return false;
}

}  // namespace

class TaskWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Each test gets a fresh WindowTest, whose folder the picture test writes into; cleanup drops it
  // so nothing carries over to the next test.
  void init() { t_ = std::make_unique<testing_support::WindowTest>(testing_support::WindowTest::BeforeLogin); }
  void cleanup() { t_.reset(); }

  void aTaskWindowFillsTheTaskAreaWithItsPictureOrAPlainColour() {
    fs::create_directories(t_->folder() / "Img");
    QImage green(16, 16, QImage::Format_RGB32);
    green.fill(QColor(0, 160, 0));
    // A picture that cannot be written stops the test here, before the colour checks can fail for
    // another reason.
    QVERIFY(green.save(QString::fromStdString((t_->folder() / "Img" / "green.png").string())));

    struct Case {
      QString picture;
      QColor expected;
    } cases[] = {{QStringLiteral("green.png"), QColor(0, 160, 0)},
                 {QStringLiteral("missing.png"), QColor(0xee, 0xf3, 0xf9)}};
    for (const auto& c : cases) {
      QWidget window;
      ui::taskWindow(&window, QStringLiteral("task"), QStringLiteral("任务"), c.picture);
      QCOMPARE(window.objectName(), QStringLiteral("task"));
      QCOMPARE(window.windowTitle(), QStringLiteral("任务"));
      // Before any resize, the window takes the task area's size.
      QCOMPARE(window.size(), QSize(ui::kTaskAreaWidth, ui::kTaskAreaHeight));
      // The picture is stretched over whatever size the main window gives the window.
      window.resize(300, 200);
      const QImage shot = window.grab().toImage();
      // Two corners and the centre of the 300 × 200 grab must all show the expected colour.
      for (QPoint at : {QPoint(0, 0), QPoint(150, 100), QPoint(299, 199)}) QCOMPARE(shot.pixelColor(at), c.expected);
    }
  }

  void captionsTurnRedUnderTheMouseAndBlackAgain() {
    QWidget window;
    window.resize(400, 200);
    auto* plain = ui::button(&window, "plain", QStringLiteral("市场预测"), QRect(10, 10, 100, 30));
    ui::hoverCaption(plain);
    auto* styled = ui::optionButton(&window, "styled", QStringLiteral("本地"), QRect(120, 10, 100, 30));
    auto* radio = new QRadioButton(QStringLiteral("U1"), &window);
    radio->setGeometry(230, 10, 100, 30);
    ui::hoverCaption(radio);
    // The move over the background in the first loop relies on the window being watched.
    ui::watchBackground(&window);
    window.show();
    // The events and grabs below need the window shown and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{plain, styled, radio}) {
      // The option button gets no hoverCaption call here, yet it must behave like the other two.
      QCOMPARE(b->cursor().shape(), ui::handCursor().shape());
      QCOMPARE(colour(b), QColor(Qt::black));
      enter(b);
      QCOMPARE(colour(b), QColor(Qt::red));
      leave(b);
      QCOMPARE(colour(b), QColor(Qt::black));
      // Over the background without a Leave first, or onto another button: black again.
      enter(b);
      // (200, 150) lies below all three buttons, which span y 10 to 40, so the pointer is over the
      // bare background.
      moveOver(&window, QPoint(200, 150));
      QCOMPARE(colour(b), QColor(Qt::black));
      // The other button is styled when b is plain, and plain otherwise.
      QAbstractButton* other = b == plain ? static_cast<QAbstractButton*>(styled) : plain;
      enter(b);
      enter(other);
      QCOMPARE(colour(b), QColor(Qt::black));
      QCOMPARE(colour(other), QColor(Qt::red));
      // Leaving the other button returns both buttons to black before the next round.
      leave(other);
    }

    // The look is drawn as set, also on a button with a style sheet of its own.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{plain, styled, radio}) {
      enter(b);
      // The button's name in the failure message tells which of the three failed.
      QVERIFY2(hasRed(b->grab().toImage()), qPrintable(b->objectName()));
      leave(b);
      QVERIFY2(!hasRed(b->grab().toImage()), qPrintable(b->objectName()));
    }
  }

 private:
  std::unique_ptr<testing_support::WindowTest> t_;
};

QTEST_MAIN(TaskWindowTest)
#include "TaskWindowTest.moc"
