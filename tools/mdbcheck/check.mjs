// Reads a Jet file with mdb-reader and prints its structure, numbers and
// flags as JSON: per table, in catalogue order, the column types and sizes,
// the row count, and each row's non-text values (texts as their length in
// the file's encoding is not known to this reader: null).
import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

const reader = new MDBReader(readFileSync(process.argv[2]));
const out = [];
for (const name of reader.getTableNames()) {
  const table = reader.getTable(name);
  const columns = table.getColumns();
  const rows = table.getData().map((row) =>
    columns.map((c) => {
      const v = row[c.name];
      if (c.type === "text" || c.type === "memo") return null;
      if (typeof v === "bigint") return v.toString();
      return v;
    }),
  );
  out.push({
    columns: columns.map((c) => ({ type: c.type, size: c.size })),
    rowCount: table.rowCount,
    rows,
  });
}
process.stdout.write(JSON.stringify(out));
