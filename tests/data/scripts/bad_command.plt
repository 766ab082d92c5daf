# A script with a mistake on line 3: the runner names file, line and problem.
scene MainMenu
explode everything
