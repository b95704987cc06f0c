// The rules for statement parts: compound and structured statements, labels and simple
// statements, which are passed token by token up to their end.
#pragma once

#include "lexer/TokenVocabulary.h"

namespace tolmar {

// A comment that is current (only right after an as-is region): another region, or passed.
void CommentRule();
// begin .. end; after the final "end." the rest of the text is written as it comes.
void CompoundStatement();
void IfStatement();
void CaseStatement();
// for or while (keyword is its code): the head up to do, then the body.
void LoopStatement(TokenCode keyword);
void RepeatStatement();
void WithStatement();
// Every other current token: a simple statement or a statement label, with what ends it.
void SimpleStatementRule();
// Passes one simple statement (or one statement label) without its terminating token.
void SimpleStatement();

}  // namespace tolmar
