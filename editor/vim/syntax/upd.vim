" Vim syntax file for vorn's update programs (.upd).
if exists("b:current_syntax")
  finish
endif

syntax match   updComment   "%.*$" contains=@Spell
syntax region  updString    start=+"+ end=+"+
syntax match   updVariable  "\<[A-Z][A-Za-z0-9_]*\>"
syntax match   updVariable  "\<_\>"
syntax match   updNumber    "\<\d\+\>"
syntax keyword updNot       not non
syntax match   updNeg       "[-~]\ze\s*[a-z]"
syntax match   updBuiltin   "#int\>\|#succ\>"
syntax match   updBuiltin   "==\|!=\|<>\|<=\|>=\|[<>=+*]"
" After the builtins, so that "<-" is an arrow and not "<".
syntax match   updArrow     ":-\|<-"
syntax match   updBrace     "[{}]"

highlight default link updComment  Comment
highlight default link updString   String
highlight default link updVariable Identifier
highlight default link updNumber   Number
highlight default link updNot      Keyword
highlight default link updNeg      Operator
highlight default link updArrow    Statement
highlight default link updBuiltin  Function
highlight default link updBrace    Delimiter

let b:current_syntax = "upd"
