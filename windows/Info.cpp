/*
 * Builds a fixed-size window whose four tabs show text held as lists of lines, and scrolls its
 * title while it is open. The constructor creates the widgets once and leaves the timer stopped;
 * ShowModalWithMarquee starts the timer and runs the dialog's event loop, which delivers the ticks
 * to TimerTimer. The window title is itself the scroll state, so no position is stored elsewhere.
 * The home page address is read once for the title and again at each click on the button that
 * opens it.
 */
#include "Info.h"

#include "HomePage.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Sizes in pixels. The tabs take the height above the bottom strip, 351 - 37 = 314, and the strip
// starts at that same y, so both follow when a constant changes.
constexpr int ClientWidth = 568;
constexpr int ClientHeight = 351;
constexpr int BevelHeight = 37;
constexpr int MarqueeMs = 100;

// The blanks put a gap between the end of the sentence and its next
// appearance while the title scrolls.
QString StartingTitle()
{
    // HomePageAddress strips trailing slashes, so the title ends in exactly one. At one character
    // per 100 ms the 31 blanks pass in about 3.1 s before the first letter reaches the front.
    return QString(31, QLatin1Char(' '))
         + QStringLiteral("Programma realizzato da Quellmar... visitate la mia home page su ")
         + HomePageAddress() + QLatin1Char('/');
}

// One entry is one line on the page, and an empty QString() gives a blank line. The values are
// placed with runs of blanks, so where they line up depends on the face set in MakeMemo.
const QStringList ProgramLines{
    QStringLiteral("Nome:                          Tesselvo"),
    QStringLiteral("Versione:                      0.4"),
    QString(),
    QStringLiteral("Ultimo Aggiornamento:  10/03/2005"),
    QString(),
    QStringLiteral("Tesselvo consente di:"),
    QString(),
    QStringLiteral("- Elaborare file di testo codificati secondo lo standard IRC"),
    QStringLiteral("- Aprire file di testo già salvati"),
    QStringLiteral("- Generarne di nuovi"),
    QString(),
    QStringLiteral("I file di testo generati possono essere utilizzati con il comando:"),
    QString(),
    QStringLiteral("/play [-escpbn q# m# f# rl# t#] [canale/utente/stop] <nome del file> [velocità]"),
    QString(),
    QStringLiteral(" (vedere la guida di mIRC per maggiori informazioni)"),
};

// Long sentences are split by hand over several entries. Each split stays a real line break on the
// page, and an entry wider than the memo wraps in addition.
const QStringList UsageLines{
    QStringLiteral("Con Tesselvo è possibile realizzare file Ascii colorati secondo lo standard IRC, "),
    QStringLiteral("le funzionalità a disposizione sono state pensate per agevolare l'utilizzo della tastiera."),
    QString(),
    QStringLiteral("Il funzionamento è abbastanza semplice:"),
    QStringLiteral("-La griglia indica il numero di righe e colonne che comporrà il disegno;"),
    QStringLiteral("-Ogni casella rappresenta un carattere che verrà visualizzato sullo schermo, il suo "),
    QStringLiteral("colore lo sfondo e il carattere stesso, modificando queste proprietà è possibile generare "),
    QStringLiteral("il disegno finale;"),
    QString(),
    QStringLiteral("Attraverso il menù strumenti è possibile selezionare una delle seguenti attività:"),
    QStringLiteral("- Seleziona: è possibile selezionare le caselle senza marcarle"),
    QStringLiteral("- Inserisci: spostandosi tra le caselle è possibile modificarle"),
    QStringLiteral("- Cancella: si riportano le caselle alla colorazione di default eliminando i caratteri"),
    QString(),
    QStringLiteral("Sono possibili quattro modalità di inserimento:"),
    QStringLiteral("- Modifica sfondo e font: Modifica il carattere, il suo colore e il suo sfondo a seconda "),
    QStringLiteral("della selezione"),
    QStringLiteral("- Modifica solo il carattere: Si modifica solo il carattere e non il suo colore"),
    QStringLiteral("- Modifica solo lo sfondo: Modifica solo il colore dello sfondo"),
    QStringLiteral("- Modifica solo il font: Modifica solo il colore del carattere"),
    QString(),
    QStringLiteral("I colori correnti dello sfondo e del font sono quelli indicati nei rispettivi menù o sulla barra di "),
    QStringLiteral("stato"),
};

const QStringList AuthorLines{
    QStringLiteral("Per domande sul funzionamento  o su aggiunta di alcune funzionalità potete "),
    QStringLiteral("scrivere all'indirizzo di posta che trovate sul mio sito web... vedrò cosa si può fare..."),
    QString(),
    QStringLiteral("Sempre sul sito potrete trovare se ce ne saranno... le nuove versioni"),
    QString(),
    QStringLiteral("Un saluto agli amici di:"),
    QStringLiteral("#pixelart #ascii #colori #chiacchiere"),
    QStringLiteral("(irc.tesselvo.example.org)"),
    QString(),
    QStringLiteral("Non ho più niente da dire quindi vi salutoooooooo"),
    QString(),
    QStringLiteral("Quellmar"),
};

const QStringList NewsLines{
    QStringLiteral("Versione 0.4"),
    QString(),
    QStringLiteral("- Aggiunta della funzionalità di inserimento automatico di una frase"),
    QStringLiteral("- Aggiunta della funzionalità di riempimento"),
    QStringLiteral("- Nuova gestione dei simboli"),
    QString(),
    QStringLiteral("Versione 0.3"),
    QString(),
    QStringLiteral("- Implementazione di un modulo per il controllo delle nuove versioni"),
    QStringLiteral("- Implementazione delle funzionalità di Taglia Copia e Incolla"),
    QStringLiteral("- Supporto della tastiera per la visualizzazione della griglia (F5) "),
    QStringLiteral("- Aggiunta dell'opzione per nascondere i suggerimenti"),
    QStringLiteral("- Miglioramenti vari nell'usabilità dell'interfaccia"),
    QString(),
    QStringLiteral("Versione 0.2"),
    QString(),
    QStringLiteral("- Aggiunta di una modalità di editing (Solo Font) per modificare solo il colore del carattere"),
    QStringLiteral("- Possibilità di nascondere la griglia"),
    QStringLiteral("- Supporto della tastiera alla modifica del colore del carattere (F2) e dello sfondo (F3)"),
    QString(),
    QStringLiteral("Versione 0.1:"),
    QString(),
    QStringLiteral("- Il programma contiene le funzioni essenziali per l'editing e il salvataggio di file Ascii colorati"),
    QStringLiteral("- 3 modalità di editing"),
    QStringLiteral("- Supporto della tastiera alle attività di editing, cancellazione, e inserimento"),
};

// A read-only page text in Arial (or the closest sans-serif face), wrapped at
// word boundaries.
QPlainTextEdit* MakeMemo(const QStringList& lines, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WordWrap);
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // Sized in pixels like the fixed geometry, so the text keeps its proportion to the boxes
    // whatever the screen's DPI setting.
    font.setPixelSize(13);
    memo->setFont(font);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    return memo;
}

// A page whose only content is its memo, filling it.
QWidget* MakePage(QPlainTextEdit*& memo, const QStringList& lines)
{
    // Created without a parent: the page gets its owner when the constructor passes it to addTab,
    // so a page that is never added would leak. The memo belongs to the page, and the caller's
    // pointer set here is only a way to reach it.
    auto* page = new QWidget;
    memo = MakeMemo(lines, page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo);
    return page;
}

} // namespace

// The opener starts as the desktop's own and can be replaced through SetUrlOpener. The title is
// set here only, so later showings carry on from wherever the scrolling stopped.
TFrmAbout::TFrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , FOpenUrl(&QDesktopServices::openUrl)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);
    setWindowTitle(StartingTitle());

    // Stopped until the window is shown through ShowModalWithMarquee.
    Timer = new QTimer(this);
    connect(Timer, &QTimer::timeout, this, &TFrmAbout::TimerTimer);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Bevel1->setGeometry(0, ClientHeight - BevelHeight, ClientWidth, BevelHeight);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    // Spans y 320 to 345 inside the strip from 314 to 351, which leaves 6 pixels above and below.
    BitBtn1->setGeometry(248, 320, 59, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    PageControl1 = new QTabWidget(this);
    PageControl1->setDocumentMode(true);
    // Flat tabs with narrow margins, so the four captions fit side by side
    // even in a wide fallback face.
    PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 6px; }"));
    PageControl1->setGeometry(0, 0, ClientWidth, ClientHeight - BevelHeight);
    TabSheet1 = MakePage(Memo1, ProgramLines);
    TabSheet2 = MakePage(Memo2, UsageLines);
    // With the bar always present, the wrap width does not depend on whether the text overflows.
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Built by hand rather than with MakePage, because this page holds a button below its memo.
    TabSheet3 = new QWidget;
    Button1 = new QPushButton(QStringLiteral(">> My Home Page <<"), TabSheet3);
    QPalette black = Button1->palette();
    black.setColor(QPalette::ButtonText, Qt::black);
    Button1->setPalette(black);
    Button1->setFixedHeight(25);
    connect(Button1, &QPushButton::clicked, this, &TFrmAbout::Button1Click);
    Memo3 = MakeMemo(AuthorLines, TabSheet3);
    // Memo, gap and button take 249 + 7 + 25 = 281 of the 314 pixels. The tab bar and the stretch
    // at the end share the other 33, so a taller memo could push the button out of view.
    Memo3->setFixedHeight(249);
    auto* authorLayout = new QVBoxLayout(TabSheet3);
    authorLayout->setContentsMargins(0, 0, 0, 0);
    authorLayout->setSpacing(7);
    authorLayout->addWidget(Memo3);
    authorLayout->addWidget(Button1);
    authorLayout->addStretch();

    TabSheet4 = MakePage(Memo4, NewsLines);

    PageControl1->addTab(TabSheet1, QStringLiteral("Informazioni Sul Programma"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Funzionamento del programma"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Informazioni sull'autore"));
    PageControl1->addTab(TabSheet4, QStringLiteral("Novità"));
    PageControl1->setCurrentIndex(0);
    // The OK button lies on the bevel.
    BitBtn1->raise();

    // The size must be set before the move, since rect() supplies the half-size to subtract. With
    // an available area of 1920 x 1040 at the origin, the centre (959, 519) minus (283, 175) puts
    // the window at (676, 344).
    setFixedSize(ClientWidth, ClientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFrmAbout::ShowModalWithMarquee()
{
    // Passing the interval matters at each showing, because the last line of this method resets it
    // to 0.
    Timer->start(MarqueeMs);
    // Blocks until the window closes. The result is dropped, so OK and the title bar's close
    // button have the same effect.
    exec();
    Timer->stop();
    Timer->setInterval(0);
}

void TFrmAbout::TimerTimer()
{
    // Rotates by one: "abc" becomes "bca", and after as many ticks as the title has characters it
    // is back where it began. The empty check is needed because front() must not be called on an
    // empty string.
    const QString title = windowTitle();
    if (title.isEmpty())
        return;
    setWindowTitle(title.mid(1) + title.front());
}

// Reads the address afresh, so a changed setting takes effect at the next click although the title
// still shows the old one. An empty opener makes the click do nothing.
void TFrmAbout::Button1Click()
{
    // Whether or not a browser could be started, nothing is reported.
    if (FOpenUrl)
        FOpenUrl(QUrl(HomePageAddress()));
}
