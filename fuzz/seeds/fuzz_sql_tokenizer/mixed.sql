SELECT /*+ hint */ CASE WHEN a THEN [b] ELSE "c" END # note
FROM (SELECT 1) s UNION ALL SELECT x::int ->> @p