-- The tables of a dictionary file. Word sorts under NOCASE, which the program replaces
-- with a Turkish-aware collation; no index on Word, since an index built under SQLite's
-- own NOCASE would disagree with the program's.
CREATE TABLE Words (
  Word TEXT COLLATE NOCASE,
  DefForTest TEXT,
  Definition TEXT,
  Example TEXT
);
CREATE TABLE Results (
  TotalQuestion INTEGER,
  "True" INTEGER,
  TestDate DATE,
  TestName TEXT
);
