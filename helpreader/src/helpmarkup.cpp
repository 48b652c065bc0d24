/*
 * Joins the two halves of the rewriting: a loop pulls one token at a time and calls the HelpWriter
 * method for its kind, until next() returns false and finish() yields the pieces. Attribute values
 * in a token are views, so the text behind html must outlive the loop.
 */
#include "helpmarkup.h"

#include "helptokenizer.h"
#include "helpwriter.h"

// The file's text flows from the tokenizer to the writer, to its end.
QStringList simplifyHelpMarkup(QStringView html) {
    HelpTokenizer tokens(html);
    HelpWriter writer(html.size() + html.size() / 8);
    HelpToken token;
    while (tokens.next(token)) {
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
    return writer.finish();
}
