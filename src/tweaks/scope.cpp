/*
 * Asks a tweak's kind whose setting it changes; a kind without a scope function counts as the
 * whole PC.
 */
#include "tweaks/scope.h"

#include "tweaks/kinds/kind_ops.h"

TweakScope tweak_scope(const Tweak& tweak) {
    const KindOps& kind = kind_ops(tweak.kind);
    return kind.scope ? kind.scope(tweak) : TweakScope::WholePc;
}

const char* scope_text(TweakScope scope) {
    return scope == TweakScope::ThisUser ? "this user" : "the whole PC";
}
