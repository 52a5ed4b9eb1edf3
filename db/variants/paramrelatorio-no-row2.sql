-- Signers of another module only (row 1 must stay untouched).
DELETE FROM PARAMRELATORIO WHERE ID = 2;
