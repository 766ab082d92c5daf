# offscreen: the tools yard: the HUD's grid toggle makes a carried crate snap to whole units, and a
# second finger turns the crate while time is paused.
scene ToolsYard
frames 2
spawn Crate 0 0.5
step 1
expect errors == 0
ui click HUD/Grid
frames 1
expect Tools DragTool.grid == true
ui expect HUD/Grid/Label text == "Grid: on"

# Paused and on the grid: the carrier under the pointer sits on whole units.
timescale 0
pointer move 0.2 0.6
pointer down 0.2 0.6
frames 1
pointer move 2.3 2.7
frames 2
expect "Pause Dragger" position.x == 2
expect "Pause Dragger" position.y == 3
expect "Pause Dragger/Crate" position.x near 1.8 0.01
screenshot drag_yard/01_grid_carry.png
pointer up 2.3 2.7
frames 2
expect missing "Pause Dragger"
expect Crate position.x near 1.8 0.01

# Two fingers: after a quarter of a second the crate turns to the line between them.
touch begin 0 1.8 2.9
frames 1
touch begin 1 3.8 4.9
frames 1
expect "Pause Dragger/Crate" rotation.z near 0 0.01
step 0.3
expect Tools DragTool.isRotate == true
expect "Pause Dragger/Crate" rotation.z near 45 0.5
screenshot drag_yard/02_turned.png
touch end 1 3.8 4.9
frames 1
touch end 0 1.8 2.9
frames 2
expect Tools DragTool.isDrag == false
expect Crate rotation.z near 45 0.5

# Time runs again: the turned crate falls and lands.
timescale 1
step 2
expect Crate position.y < 1
ui click HUD/Grid
frames 1
expect Tools DragTool.grid == false
screenshot drag_yard/03_landed.png
expect errors == 0
