#include "helpmarkup.h"

#include "helptokenizer.h"
#include "helpwriter.h"

// The file's text flows from the tokenizer to the writer, until it ends or the writer has more
// than can be laid out in time.
QString simplifyHelpMarkup(QStringView html, HelpMarkup::Overflow* overflow) {
    HelpTokenizer tokens(html);
    HelpWriter writer(html.size() + html.size() / 8);
    HelpToken token;
    while (writer.overflow() == HelpMarkup::Overflow::None && tokens.next(token)) {
        switch (token.kind) {
            case HelpToken::Kind::StartTag:
                writer.start(token.tag, token.parsed);
                break;
            case HelpToken::Kind::EndTag:
                writer.end(token.tag);
                break;
            case HelpToken::Kind::Text:
                writer.text(token.written);
                break;
            case HelpToken::Kind::Character:
                writer.character(token.code);
                break;
            case HelpToken::Kind::NamedReference:
                writer.namedReference(token.written, token.code);
                break;
        }
    }
    QString shown = writer.finish();  // which counts the anchors kept
    *overflow = writer.overflow();
    return *overflow == HelpMarkup::Overflow::None ? shown : QString();
}
