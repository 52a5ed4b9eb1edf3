-- Expense elements taken from the commitments instead of the allocations.
UPDATE PARAMORC SET EXECUCAO = 'M';
