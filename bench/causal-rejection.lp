% Causal rejection over an update program given as facts (update-facts.sh):
% a rule fires when its body holds, and is rejected when an unrejected
% newer rule with the complementary head fires.
#defined constraint/1.
other(pos, neg). other(neg, pos).
fires(R) :- rule(R, _), holds(A, S) : pos(R, A, S); not holds(A, S) : neg(R, A, S).
applied(A, S, L) :- rule(R, L), head(R, A, S), fires(R), not rejected(R).
% newer(A, S, L): an applied rule with head (A, S) above level L.
newer(A, S, L - 1) :- applied(A, S, L), L > 0.
newer(A, S, L - 1) :- newer(A, S, L), L > 0.
rejected(R) :- rule(R, L), head(R, A, S), other(S, T), newer(A, T, L).
holds(A, S) :- applied(A, S, _).
:- holds(A, pos), holds(A, neg).
:- constraint(C), holds(A, S) : pos(C, A, S); not holds(A, S) : neg(C, A, S).
#show.
#show A : holds(A, pos).
#show -A : holds(A, neg).
