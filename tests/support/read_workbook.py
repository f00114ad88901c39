"""Prints what openpyxl reads from an .xlsx workbook, one fact a line, for the sheet tests.

sheet <title>
cell <sheet>!<coord> <type> <value> fmt=<number format> bold=<0|1> border=<0|1>
merge <sheet>!<range>
height <sheet>!<row> <height>
printarea <sheet>!<range>
printtitles <sheet>!<rows>
page <sheet> paper=<size> orientation=<o> fitToPage=<0|1> fitToWidth=<n> fitToHeight=<n> margins=<l>,<r>,<t>,<b>
"""
import sys

import openpyxl


def main(path):
    book = openpyxl.load_workbook(path)
    for ws in book.worksheets:
        print(f"sheet {ws.title}")
        for row in ws.iter_rows():
            for cell in row:
                if cell.value is None and cell.style_id == 0:
                    continue
                value = cell.value
                if isinstance(value, float) and value.is_integer():
                    value = int(value)
                bold = 1 if cell.font and cell.font.b else 0
                border = 1 if cell.border and cell.border.left and cell.border.left.style else 0
                print(f"cell {ws.title}!{cell.coordinate} {cell.data_type} {value} "
                      f"fmt={cell.number_format} bold={bold} border={border}")
        for merged in sorted(str(r) for r in ws.merged_cells.ranges):
            print(f"merge {ws.title}!{merged}")
        for index, dimension in sorted(ws.row_dimensions.items()):
            if dimension.height is not None:
                height = dimension.height
                print(f"height {ws.title}!{index} {int(height) if float(height).is_integer() else height}")
        setup, margins = ws.page_setup, ws.page_margins
        fit = 1 if ws.sheet_properties.pageSetUpPr and ws.sheet_properties.pageSetUpPr.fitToPage else 0
        print(f"page {ws.title} paper={setup.paperSize} orientation={setup.orientation} fitToPage={fit} "
              f"fitToWidth={setup.fitToWidth} fitToHeight={setup.fitToHeight} "
              f"margins={margins.left},{margins.right},{margins.top},{margins.bottom}")
        area = ws.print_area
        if area:
            print(f"printarea {ws.title}!{','.join(area) if isinstance(area, list) else area}")
        if ws.print_title_rows:
            print(f"printtitles {ws.title}!{ws.print_title_rows}")


if __name__ == "__main__":
    main(sys.argv[1])
