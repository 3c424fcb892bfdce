# Sourced by the benchmarks: e_size_sheet CAPTION OUT.tif makes the 600 dpi E-size bilevel sheet
# (20400 x 26400, Group 4 in a single strip): a framed cell with the caption and a cross,
# repeated over the sheet.
e_size_sheet() {
  pbmtext -builtin fixed "$1" > caption.pbm
  pbmmake -white 846 596 | pamcomp -xoff=30 -yoff=30 caption.pbm - \
    | pnmpad -black -left=2 -right=2 -top=2 -bottom=2 > cell.pbm
  pnmtile 20400 26400 cell.pbm | pamtotiff -g4 -rowsperstrip=26400 > "$2" 2>/dev/null
}
