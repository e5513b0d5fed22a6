CREATE TABLE t (id INT, name TEXT);
INSERT INTO t VALUES (1, E'a\'b'), ($1, $$x$$);
